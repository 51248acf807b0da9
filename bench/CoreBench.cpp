// The core functions under Google Benchmark, for the record: one line price,
// the total over N price texts, the document of an N-line order rendered and
// encoded. The console table goes to standard error; the median of each
// benchmark becomes a row of the bench table.

#include "bench/BenchOrders.h"
#include "bench/BenchReport.h"
#include "catalogue/LinePrice.h"
#include "catalogue/OrderTotal.h"
#include "catalogue/ProductIndex.h"
#include "order/DocumentEncoding.h"
#include "order/EncodedOrderDocument.h"
#include "order/OrderDocument.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void LinePriceOfPkz6(benchmark::State &state)
{
    kwaro::LineTicks ticks;
    ticks.first[0] = true;   // RS-232
    ticks.second[0] = true;  // DMV 6a
    const kwaro::NumberFormat format = kwaro::NumberFormat::Polish();
    for (auto _ : state)
        benchmark::DoNotOptimize(kwaro::LinePriceText(kwaro::ProductIndex::Pkz6, ticks, "3", format));
}
BENCHMARK(LinePriceOfPkz6)->Name("LinePriceText");

void SumOfPriceTexts(benchmark::State &state)
{
    const std::vector<std::string> texts =
        kwaro::bench::LineValueTexts(kwaro::bench::LongOrder(static_cast<int>(state.range(0))));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const kwaro::NumberFormat format = kwaro::NumberFormat::Polish();
    for (auto _ : state)
        benchmark::DoNotOptimize(kwaro::SumPriceTexts(views, format));
}
BENCHMARK(SumOfPriceTexts)->Name("SumPriceTexts")->Arg(1)->Arg(100)->Arg(1000);

void RenderOfOrder(benchmark::State &state)
{
    const kwaro::OrderSnapshot order = kwaro::bench::LongOrder(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kwaro::RenderOrderDocument(order));
}
BENCHMARK(RenderOfOrder)->Name("RenderOrderDocument")->Arg(1)->Arg(100)->Arg(1000);

kwaro::DocumentEncoding EncodingOf(const benchmark::State &state)
{
    return state.range(1) ? kwaro::DocumentEncoding::Utf8() : kwaro::DocumentEncoding::Windows1250();
}

// Second argument: 0 for Windows-1250, 1 for UTF-8.
void EncodeOfOrder(benchmark::State &state)
{
    const std::vector<std::string> lines =
        kwaro::RenderOrderDocument(kwaro::bench::LongOrder(static_cast<int>(state.range(0))));
    const kwaro::DocumentEncoding encoding = EncodingOf(state);
    for (auto _ : state) {
        const kwaro::DocumentEncoder encoder(encoding);
        benchmark::DoNotOptimize(encoder.encodeDocument(lines));
    }
}
BENCHMARK(EncodeOfOrder)->Name("DocumentEncoder::encodeDocument")->ArgsProduct({{1, 100, 1000}, {0, 1}});

// What the generation writes: render and encode in one pass.
void OnePassOfOrder(benchmark::State &state)
{
    const kwaro::OrderSnapshot order = kwaro::bench::LongOrder(static_cast<int>(state.range(0)));
    const kwaro::DocumentEncoder encoder(EncodingOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(kwaro::EncodedOrderDocument(order, encoder));
}
BENCHMARK(OnePassOfOrder)->Name("EncodedOrderDocument")->ArgsProduct({{1, 100, 1000}, {0, 1}});

double Seconds(double time, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return time * 1e-9;
    case benchmark::kMicrosecond:
        return time * 1e-6;
    case benchmark::kMillisecond:
        return time * 1e-3;
    case benchmark::kSecond:
        return time;
    }
    return time;
}

// The console table as usual, and the median CPU time of each benchmark kept
// for a row (the machines are shared; see BenchClock.h); a run without
// repetitions has no median, its one result stands.
class RowReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median)
                rows.emplace_back(run.run_name.str(), Seconds(run.GetAdjustedCPUTime(), run.time_unit));
        }
    }

    std::vector<std::pair<std::string, double>> rows;
};

}  // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    // Colours only for a terminal: the table also ends up in logs.
    RowReporter reporter(isatty(STDERR_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto &[name, seconds] : reporter.rows)
        kwaro::bench::PrintRecordRow("core: " + name, kwaro::bench::Quantity::Time, seconds);
    return 0;
}
