// The order as a link: writing the link of a long order, and opening it (the
// link read and its steps replayed in the page's order form), each against
// building the same order by the core's own calls, one action after another
// as the user's clicks make them. Alternating rounds, medians of each.
//
//   kwaro_bench_link ROUNDS

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"
#include "web/EditorReplay.h"
#include "link/OrderLink.h"
#include "web/OrderEditor.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::string_view PriceList = "07.2023";
constexpr std::string_view PageAddress = "http://www.kwaro.pl/kalkulator/";

// Every product in turn, with an option ticked where it has one, a
// threshold where it shows one and a quantity of its own.
kwaro::web::OrderEditor ComposedOrder(int lines)
{
    kwaro::web::OrderEditor order;
    for (int k = 1; k <= lines; ++k) {
        if (k > 1)
            order.addLine();
        const int product = (k - 1) % kwaro::ProductCount;
        order.chooseProduct(k, product);
        const kwaro::Product &entry = *kwaro::FindProduct(product);
        if (entry.firstGroup)
            order.clickOption(k, kwaro::OptionGroupId::First, entry.firstGroup->itemCount() - 1);
        if (entry.thresholdCount > 0)
            order.typeThreshold(k, 1, std::to_string(100 + k % 50));
        order.typeQuantity(k, std::to_string(1 + k % 100));
    }
    order.typeDeliveryDate("15092023");
    return order;
}

volatile std::size_t sink;

void Measure(int lines, int rounds)
{
    const std::string link =
        kwaro::OrderLinkAddress(PageAddress, kwaro::LinkedOrderOfEditor(ComposedOrder(lines), PriceList));
    std::vector<double> build, write, open;
    for (int r = 0; r < rounds; ++r) {
        {
            const kwaro::bench::Stopwatch watch;
            const kwaro::web::OrderEditor order = ComposedOrder(lines);
            build.push_back(watch.seconds());
            sink = static_cast<std::size_t>(order.lineCount());
            const kwaro::bench::Stopwatch writing;
            const std::string written =
                kwaro::OrderLinkAddress(PageAddress, kwaro::LinkedOrderOfEditor(order, PriceList));
            write.push_back(writing.seconds());
            if (written != link)
                std::abort();
        }
        {
            const kwaro::bench::Stopwatch watch;
            const kwaro::OrderLinkReading reading = kwaro::ReadOrderLink(link, PriceList);
            kwaro::web::OrderEditor opened;
            kwaro::ReplayLinkSteps(opened, reading.actions);
            open.push_back(watch.seconds());
            sink = static_cast<std::size_t>(opened.lineCount());
        }
    }
    using kwaro::bench::Median;
    using kwaro::bench::Quantity;
    const std::string size = std::to_string(lines) + " lines";
    kwaro::bench::PrintRecordRow("link: length, " + size + " (bytes)", Quantity::Memory,
                                 static_cast<double>(link.size()));
    kwaro::bench::PrintRatioRow("link: write, " + size + " / building it", Quantity::Time, Median(write), Median(build),
                                1.0);
    kwaro::bench::PrintRatioRow("link: open, " + size + " / building it", Quantity::Time, Median(open), Median(build),
                                2.0);
}

}  // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 31;
    for (const int lines : {100, 1000})
        Measure(lines, lines >= 1000 ? (rounds + 4) / 5 : rounds);
    return 0;
}
