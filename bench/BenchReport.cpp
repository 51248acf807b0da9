/*
 * Turns raw seconds and bytes into table rows. The public row functions write their figures with a
 * fitting unit, work out the ratio and the verdict where there is a budget or limit, and pass
 * finished texts to one common printer, which keeps the columns the same for every kind of row.
 */
#include "bench/BenchReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kwaro::bench {
namespace {

// Three significant digits are all a noisy shared machine can tell apart.
std::string Significant(double value, const char *unit)
{
    char text[64];
    // 150 is written as "150", 12.34 as "12.3" and 1.5 as "1.50".
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

std::string RatioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}

// The string views go out with an explicit length, since they need not end in a null character.
void PrintRow(std::string_view figure, const std::string &value, const std::string &baseline, const std::string &ratio,
              const std::string &budget, std::string_view result)
{
    std::printf("ROW\t%.*s\t%s\t%s\t%s\t%s\t%.*s\n", static_cast<int>(figure.size()), figure.data(), value.c_str(),
                baseline.c_str(), ratio.c_str(), budget.c_str(), static_cast<int>(result.size()), result.data());
    std::fflush(stdout);
}

}  // namespace

// Takes its own copy, because finding the middle reorders the values. An empty list gives NaN.
double Median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    // nth_element left nothing greater than upper before middle, so the largest value there is the
    // other middle one: {4, 1, 3, 2} gives upper 3, lower 2 and the median 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

// The largest unit that keeps the number at 1 or more is chosen, so 0.00025 s becomes "250 us";
// smaller values stay in ns or KiB.
std::string QuantityText(Quantity quantity, double value)
{
    if (quantity == Quantity::Memory) {
        const double kib = value / 1024;
        return kib >= 1024 ? Significant(kib / 1024, "MiB") : Significant(kib, "KiB");
    }
    if (value >= 1)
        return Significant(value, "s");
    if (value >= 1e-3)
        return Significant(value * 1e3, "ms");
    if (value >= 1e-6)
        return Significant(value * 1e6, "us");
    return Significant(value * 1e9, "ns");
}

void PrintRatioRow(std::string_view figure, Quantity quantity, double value, double baseline, double budget)
{
    // A NaN ratio, as from an empty median, fails the comparison below and reads "over".
    const double ratio = value / baseline;
    PrintRow(figure, QuantityText(quantity, value), QuantityText(quantity, baseline), RatioText(ratio),
             "<= " + RatioText(budget), ratio <= budget ? "ok" : "over");
}

void PrintLimitRow(std::string_view figure, Quantity quantity, double value, double limit)
{
    PrintRow(figure, QuantityText(quantity, value), "-", "-", "<= " + QuantityText(quantity, limit),
             value <= limit ? "ok" : "over");
}

void PrintReferenceRow(std::string_view figure, Quantity quantity, double value, double baseline)
{
    PrintRow(figure, QuantityText(quantity, value), QuantityText(quantity, baseline), RatioText(value / baseline),
             "record", "-");
}

void PrintRecordRow(std::string_view figure, Quantity quantity, double value)
{
    PrintRow(figure, QuantityText(quantity, value), "-", "-", "record", "-");
}

}  // namespace kwaro::bench
