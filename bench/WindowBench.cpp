// The order window with long orders, in one process, offscreen:
//  - "+" clicked up to LINES lines: the median time of the last 100 adds
//    against adds 2..101 (add k makes line k; line 1 is there from the
//    start), each add with the events it posts, its repaint included; and
//    the memory each line adds;
//  - a quantity changed on line 1 and on the last line of that order, from
//    the spin box to the total written, against the same change in an order
//    of one line.
//
// The machines are shared, and a busy second would fall on one end of a
// single build and decide the ratio. So the long order is built up to
// LINES - 100 lines first, and then a second window is opened beside it: its
// adds 2..101 and the long order's last 100 adds are clicked in turn, each
// pair a few milliseconds apart. The price changes take turns the same way,
// in short blocks, with a third window holding a one-line order.
//
//   kwaro_bench_window [LINES [CHANGES]]

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "catalogue/ProductIndex.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using kwaro::bench::Median;
using kwaro::bench::Quantity;
using kwaro::bench::Stopwatch;

namespace {

constexpr int DefaultLines = 1000;
constexpr int DefaultChanges = 100;
constexpr int ComparedAdds = 100;  // adds compared at either end of the order
constexpr int ChangesPerBlock = 5;
constexpr double AddBudget = 1.5;
constexpr double BytesPerLineLimit = 64 * 1024;
constexpr double PriceChangeBudget = 20;
// PKZ 2: its price follows the quantity, so every change writes a new total.
constexpr int PricedProduct = kwaro::ProductIndex::Pkz2;

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "window: %s\n", message.c_str());
    std::exit(2);
}

// The resident set as the system counts it, after handing the allocator's
// free pages back, so only memory that is held counts.
double ResidentBytes()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void Settle(QWidget *window)
{
    for (int turn = 0; turn < 1000 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++turn)
        QCoreApplication::processEvents();
    if (!window->windowHandle() || !window->windowHandle()->isExposed())
        Fail("the window was never shown");
    QCoreApplication::processEvents();
}

TForm1 *ShownWindow()
{
    auto *window = new TForm1;
    window->show();
    Settle(window);
    return window;
}

// As a choice in the selector: the index, then the activation the user's
// click sends.
void ChooseProduct(TForm2 *line, int product)
{
    line->CB1->setCurrentIndex(product);
    emit line->CB1->activated(product);
}

// The program has one order window: Form1 and LineCount are that window's.
// With two windows open, they are handed to the window about to be clicked.
struct OrderWindow {
    TForm1 *window = nullptr;
    int lines = 0;

    void makeCurrent() const
    {
        Form1 = window;
        LineCount = lines;
    }
};

OrderWindow OpenOrderWindow()
{
    OrderWindow order{ShownWindow(), 0};
    order.lines = LineCount;
    return order;
}

// One click of "+" with the events it posts; its seconds.
double Add(OrderWindow &order)
{
    order.makeCurrent();
    const Stopwatch stopwatch;
    order.window->Btn1->click();
    QCoreApplication::processEvents();
    const double seconds = stopwatch.seconds();
    if (LineCount != order.lines + 1 || !order.window->Line(LineCount))
        Fail("\"+\" did not add a line");
    order.lines = LineCount;
    return seconds;
}

// Quantity 3 where it was 2, 2 otherwise, on line k; the seconds from the
// spin box to the total written.
double ChangeQuantity(const OrderWindow &order, int k)
{
    order.makeCurrent();
    QCoreApplication::processEvents();  // the previous change's repaint is not this one's
    TForm2 *line = order.window->Line(k);
    const QString total = order.window->Edit1->text();
    const int quantity = line->SE1->value() == 2 ? 3 : 2;
    const Stopwatch stopwatch;
    line->SE1->setValue(quantity);
    const double seconds = stopwatch.seconds();
    if (order.window->Edit1->text() == total)
        Fail("a quantity change did not write a new total");
    return seconds;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : DefaultLines;
    const int changes = argc > 2 ? std::atoi(argv[2]) : DefaultChanges;
    if (lines < 2 * ComparedAdds + 1 || changes < 2)
        Fail("needs at least " + std::to_string(2 * ComparedAdds + 1) + " lines and 2 changes");

    OrderWindow longOrder = OpenOrderWindow();
    const double residentAtOneLine = ResidentBytes();
    while (longOrder.lines < lines - ComparedAdds)
        Add(longOrder);
    const double bytesPerLine = (ResidentBytes() - residentAtOneLine) / (longOrder.lines - 1);

    OrderWindow shortOrder = OpenOrderWindow();
    std::vector<double> firstAdds;
    std::vector<double> lastAdds;
    for (int pair = 0; pair < ComparedAdds; ++pair) {
        if (pair % 2 == 0) {
            firstAdds.push_back(Add(shortOrder));
            lastAdds.push_back(Add(longOrder));
        } else {
            lastAdds.push_back(Add(longOrder));
            firstAdds.push_back(Add(shortOrder));
        }
    }
    delete shortOrder.window;
    longOrder.makeCurrent();
    std::fprintf(stderr, "window: %d lines: adds 2..101 median %s, last 100 median %s, %s per line\n", lines,
                 kwaro::bench::QuantityText(Quantity::Time, Median(firstAdds)).c_str(),
                 kwaro::bench::QuantityText(Quantity::Time, Median(lastAdds)).c_str(),
                 kwaro::bench::QuantityText(Quantity::Memory, bytesPerLine).c_str());

    for (int k = 1; k <= lines; ++k)
        ChooseProduct(longOrder.window->Line(k), k == 1 || k == lines ? PricedProduct : (k - 1) % kwaro::ProductCount);
    OrderWindow oneLineOrder = OpenOrderWindow();
    ChooseProduct(oneLineOrder.window->Line(1), PricedProduct);
    std::vector<double> oneLine;
    std::vector<double> firstLineChanges;
    std::vector<double> lastLineChanges;
    const auto changeInBlock = [](std::vector<double> &to, const OrderWindow &order, int k) {
        ChangeQuantity(order, k);  // warms up what the other windows' work pushed out
        for (int change = 0; change < ChangesPerBlock; ++change)
            to.push_back(ChangeQuantity(order, k));
    };
    for (int block = 0; block * ChangesPerBlock < changes; ++block) {
        // Each in turn, the order of the three rotating.
        for (int turn = 0; turn < 3; ++turn) {
            switch ((block + turn) % 3) {
            case 0:
                changeInBlock(oneLine, oneLineOrder, 1);
                break;
            case 1:
                changeInBlock(firstLineChanges, longOrder, 1);
                break;
            default:
                changeInBlock(lastLineChanges, longOrder, lines);
                break;
            }
        }
    }
    delete oneLineOrder.window;
    longOrder.makeCurrent();
    delete longOrder.window;

    const std::string order = std::to_string(lines) + "-line order";
    kwaro::bench::PrintRatioRow("long order: add, last 100 vs adds 2..101", Quantity::Time, Median(lastAdds),
                                Median(firstAdds), AddBudget);
    kwaro::bench::PrintLimitRow("long order: memory per line", Quantity::Memory, bytesPerLine, BytesPerLineLimit);
    kwaro::bench::PrintRatioRow("price change, line 1 of " + order + " vs 1-line", Quantity::Time,
                                Median(firstLineChanges), Median(oneLine), PriceChangeBudget);
    kwaro::bench::PrintRatioRow("price change, last line of " + order + " vs 1-line", Quantity::Time,
                                Median(lastLineChanges), Median(oneLine), PriceChangeBudget);
    return 0;
}
