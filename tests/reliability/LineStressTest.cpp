// Many lines and many clicks, as fast as events come: lines added and
// removed again and again, three hundred lines at once, and every product on
// one line with its options clicked in every order. The order stays as it
// was where nothing should change it, no widget and no heap memory is left
// behind, and every price and the total stay right after every click.

#include "ReliabilitySupport.h"

#include "support/HeapInUse.h"

#include "ui/ScrollingClientArea.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

using namespace kwaro::reliability;

namespace {

constexpr int LinePitch = 127;

// The allocator's own ups and downs (chunks it keeps for reuse count as in
// use) stay near 20 KiB however many cycles run; a leak of 132 bytes or more
// a cycle, far less than one check box, goes past this within 500 cycles.
constexpr long long HeapSlack = 64 * 1024;

using kwaro::testsupport::HeapInUse;

// What the heap grew by over one BATCH, taken once more when it is past the
// slack: now and then Qt takes a block for a cache of its own during a batch
// (seen: 140 KiB in one batch of 500 cycles, 20 KiB in the next, on a
// machine of 15 cores), where a leak takes its share in every batch.
long long HeapGrowth(const std::function<void()> &batch)
{
    long long grown = 0;
    for (int batches = 0; batches < 2; ++batches) {
        const std::size_t before = HeapInUse();
        batch();
        grown = static_cast<long long>(HeapInUse()) - static_cast<long long>(before);
        if (grown < HeapSlack)
            break;
    }
    return grown;
}

// Everything the window owns, down to the last check box and label, and
// every widget of the program, owned or not.
QString WidgetsAndObjects(const QObject *window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QStringLiteral("%1 objects in the window, %2 widgets")
        .arg(window->findChildren<QObject *>().size())
        .arg(QApplication::allWidgets().size());
}

// Options that can never be ordered together, by product and group:
// one output type, one power supply, one cable length; "Ethernet" alone,
// and one serial interface only.
struct ExcludedPair {
    std::vector<int> products;
    bool firstGroup;
    int a;
    int b;
};

const std::vector<ExcludedPair> &ExcludedPairs()
{
    static const std::vector<ExcludedPair> pairs = [] {
        std::vector<ExcludedPair> list = {
            {{Pkz6}, true, 0, 1},  {{Pkz24}, true, 0, 1}, {{Pkz24}, true, 0, 2},
            {{Pkz24}, true, 0, 3}, {{Pkz24}, true, 1, 2}};
        const auto oneOf = [&](std::vector<int> products, bool firstGroup, int count) {
            for (int a = 0; a < count; ++a)
                for (int b = a + 1; b < count; ++b)
                    list.push_back({products, firstGroup, a, b});
        };
        oneOf({Pkz12W, Pkz18}, true, 3);
        oneOf({CzujnikPtc}, false, 3);
        oneOf({Pt100_2p, Pt100_4p, Pt100_6kV_2p, Pt100_6kV_3p, Pt100_30kV_2p, Pt100_30kV_3p}, false, 2);
        oneOf({Pt100_3p}, false, 4);
        return list;
    }();
    return pairs;
}

QString Placement(const TForm1 *window)
{
    return QStringLiteral("Btn1 %1, GB4 %2, Image1 %3, range %4, position %5")
        .arg(window->Btn1->y())
        .arg(window->GB4->y())
        .arg(window->Image1->y())
        .arg(window->ClientArea()->range())
        .arg(window->ClientArea()->position());
}

// No rule may leave a ticked option disabled or let two options that
// exclude each other be ticked together, and the price and the total follow
// the ticks the line shows.
void CheckLineConsistent(const TForm1 *window, const TForm2 *line, const QString &where)
{
    const int product = line->CB1->currentIndex();
    for (const ExcludedPair &pair : ExcludedPairs()) {
        if (std::find(pair.products.begin(), pair.products.end(), product) == pair.products.end())
            continue;
        const kwaro::ui::CheckBoxGroup *group = pair.firstGroup ? line->ChG1 : line->ChG2;
        QVERIFY2(!(group->isChecked(pair.a) && group->isChecked(pair.b)),
                 qPrintable(where + QStringLiteral(": items %1 and %2 ticked together: ").arg(pair.a).arg(pair.b) +
                            GroupState(group)));
    }
    for (const kwaro::ui::CheckBoxGroup *group : {line->ChG1, line->ChG2})
        for (int p = 0; p < group->count(); ++p)
            QVERIFY2(!group->isChecked(p) || group->isItemEnabled(p),
                     qPrintable(where + QStringLiteral(": ticked and disabled: ") + GroupState(group)));
    QVERIFY2(line->E1->text() == ExpectedPrice(line),
             qPrintable(where + QStringLiteral(": price %1, expected %2").arg(line->E1->text(), ExpectedPrice(line))));
    QVERIFY2(
        window->Edit1->text() == SumOfPrices(window),
        qPrintable(where + QStringLiteral(": total %1, expected %2").arg(window->Edit1->text(), SumOfPrices(window))));
}

}  // namespace

class LineStressTest : public QObject {
    Q_OBJECT

    WindowFixture fixture;

private slots:
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    // Each new line gets a product, so its option items are made and go
    // again with it; the first line, the total and the date never move, and
    // neither a widget nor heap memory is left behind by a cycle. The event
    // loop runs after each cycle, as it does between a user's clicks; a warm-
    // up of every product twice fills Qt's caches before the heap is read.
    void fiveHundredAddRemoveCycles()
    {
        TForm1 *window = fixture.window;
        TForm2 *first = window->Line(1);
        ChooseProduct(first, Pkz24);
        ClickItem(first->ChG1, 0);  // "Ethernet"
        TypeOver(first->SE1, QStringLiteral("2"));
        QTest::keyClick(window->MaskEdit1, Qt::Key_Home);
        QTest::keyClicks(window->MaskEdit1, QStringLiteral("01022024"));
        QCOMPARE(window->Edit1->text(), QStringLiteral("4400,00"));
        int cycle = 0;
        const auto addAndRemove = [&](int cycles) {
            for (const int last = cycle + cycles; cycle < last; ++cycle) {
                Click(window->Btn1);
                ChooseProduct(window->Line(2), cycle % kwaro::ProductCount);
                Click(window->Btn2);
                QCoreApplication::processEvents();
                if (LineCount != 1)
                    QFAIL(qPrintable(QStringLiteral("cycle %1 left %2 lines").arg(cycle).arg(LineCount)));
            }
        };
        addAndRemove(2 * kwaro::ProductCount);
        const QStringList screen = ScreenState(window);
        const QString placement = Placement(window);
        const QString owned = WidgetsAndObjects(window);
        constexpr int Cycles = 500;
        const long long grown = HeapGrowth([&] { addAndRemove(Cycles); });

        QCOMPARE(ScreenState(window), screen);
        QCOMPARE(Placement(window), placement);
        QCOMPARE(WidgetsAndObjects(window), owned);
        QVERIFY(!window->findChild<TForm2 *>(QStringLiteral("Forma2")));
        qInfo("heap in use grew by %lld bytes over %d cycles", grown, Cycles);
        QVERIFY2(grown < HeapSlack, qPrintable(QString::number(grown)));
        CheckStillWorks(window);
    }

    void threeHundredLines()
    {
        TForm1 *window = fixture.window;
        constexpr int Lines = 300;
        for (int k = 2; k <= Lines; ++k)
            Click(window->Btn1);

        QCOMPARE(LineCount, Lines);
        for (int k = 1; k <= Lines; ++k) {
            const QString name = QStringLiteral("Forma%1").arg(k);
            const TForm2 *line = window->Line(k);
            QVERIFY2(line && line->objectName() == name, qPrintable(name));
            QCOMPARE(window->findChildren<TForm2 *>(name).size(), 1);
            QCOMPARE(line->y(), (k - 1) * LinePitch + 10);
        }
        QCOMPARE(Placement(window), QStringLiteral("Btn1 %1, GB4 %2, Image1 %3, range %4, position %5")
                                        .arg(Lines * LinePitch + 10)
                                        .arg(Lines * LinePitch + 26)
                                        .arg(Lines * LinePitch + 58)
                                        .arg(Lines * LinePitch - 44)
                                        .arg(Lines * LinePitch - 44 - 209));

        for (int k = 1; k <= Lines; ++k) {
            ChooseProduct(window->Line(k), k % kwaro::ProductCount);
            TypeOver(window->Line(k)->SE1, QString::number(k % 100 + 1));
        }
        QCOMPARE(window->Edit1->text(), SumOfPrices(window));
        const QStringList firstLine = ScreenState(window).mid(1, 2);

        Click(window->Button1);
        QCOMPARE(ErrorText(window), QString());
        QCOMPARE(fixture.desktop.editorStarts(), 1);
        const QByteArray document = ReadFile(fixture.documentPath());
        int mainLines = 0;
        for (const QByteArray &line : document.split('\n'))
            mainLines += !line.isEmpty() && line.front() >= '1' && line.front() <= '9';
        QCOMPARE(mainLines, Lines);
        QVERIFY(document.contains("\r\n300\tPKZ 12\t"));  // 300 % 33 = 3
        QVERIFY(
            document.contains(TotalLine(window->Edit1->text().toLatin1()) + "\r\n"));

        for (int k = Lines; k > 1; --k)
            Click(window->Btn2);
        QCOMPARE(LineCount, 1);
        QCOMPARE(ScreenState(window).mid(1, 2), firstLine);
        QCOMPARE(window->Edit1->text(), window->Line(1)->E1->text());
        QCOMPARE(window->findChildren<TForm2 *>().size(), 1);
        CheckStillWorks(window);
    }

    // Choosing a product builds its option items and drops the former
    // product's; a line that goes through the catalogue again and again
    // holds no more widgets and no more heap than after the first round.
    void productChoicesLeaveNothingBehind()
    {
        TForm1 *window = fixture.window;
        TForm2 *line = window->Line(1);
        const auto everyProduct = [&] {
            for (int product = 0; product < kwaro::ProductCount; ++product) {
                ChooseProduct(line, product);
                QCoreApplication::processEvents();
            }
        };
        everyProduct();
        const QString owned = WidgetsAndObjects(window);
        constexpr int Rounds = 15;  // about as many choices as the add and remove cycles
        const long long grown = HeapGrowth([&] {
            for (int round = 0; round < Rounds; ++round)
                everyProduct();
        });

        QCOMPARE(WidgetsAndObjects(window), owned);
        qInfo("heap in use grew by %lld bytes over %d product choices", grown, Rounds * kwaro::ProductCount);
        QVERIFY2(grown < HeapSlack, qPrintable(QString::number(grown)));
        CheckStillWorks(window);
    }

    // The products are walked with the arrow key in the closed list, as a
    // user steps through them; each one is then chosen afresh for every
    // order of clicking all of its items, and the same order is clicked a
    // second time, so every item is ticked and unticked in every sequence.
    void everyProductWithItsOptionsClickedInEveryOrder()
    {
        TForm1 *window = fixture.window;
        TForm2 *line = window->Line(1);
        TypeOver(line->SE1, QStringLiteral("3"));
        QString ownedWithFirstProduct;
        int clicks = 0;

        for (int product = 0; product < kwaro::ProductCount; ++product) {
            QTest::keyClick(line->CB1, Qt::Key_Down);
            QCOMPARE(line->CB1->currentIndex(), product);
            CheckLineConsistent(window, line, QStringLiteral("product %1 chosen").arg(product));
            if (product == 0)
                ownedWithFirstProduct = WidgetsAndObjects(window);

            std::vector<std::pair<kwaro::ui::CheckBoxGroup *, int>> items;
            for (kwaro::ui::CheckBoxGroup *group : {line->ChG1, line->ChG2})
                for (int p = 0; p < group->count(); ++p)
                    items.emplace_back(group, p);
            std::vector<int> order(items.size());
            std::iota(order.begin(), order.end(), 0);
            do {
                ChooseProduct(line, product);
                for (int pass = 0; pass < 2; ++pass) {
                    for (const int i : order) {
                        auto [group, position] = items[static_cast<std::size_t>(i)];
                        const bool enabled = group->isItemEnabled(position);
                        const bool ticked = group->isChecked(position);
                        ClickItem(group, position);
                        ++clicks;
                        const QString where = QStringLiteral("product %1, item %2 of %3")
                                                  .arg(product)
                                                  .arg(position)
                                                  .arg(group->objectName());
                        QVERIFY2(group->isChecked(position) == (enabled ? !ticked : ticked), qPrintable(where));
                        CheckLineConsistent(window, line, where);
                        if (QTest::currentTestFailed())
                            return;
                    }
                }
            } while (std::next_permutation(order.begin(), order.end()));
        }
        qInfo("%d option clicks over %d products", clicks, kwaro::ProductCount);

        QTest::keyClick(line->CB1, Qt::Key_Home);  // back to the first product
        QCOMPARE(line->CB1->currentIndex(), 0);
        QCOMPARE(WidgetsAndObjects(window), ownedWithFirstProduct);
        CheckStillWorks(window);
    }
};

QTEST_MAIN(LineStressTest)
#include "LineStressTest.moc"
