// The order total summed from the lines' price texts, line by line.

#include "catalogue/NumberFormat.h"
#include "catalogue/OrderTotal.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {
namespace {

struct TotalRow {
    const char *name;
    std::vector<std::string_view> priceTexts;  // lines 1..N
    std::vector<FixedAmount> runningTotals;    // in ten-thousandths
    std::optional<std::string> error;
    std::optional<std::string> fieldText;      // empty: the field keeps its text
    NumberFormat format = NumberFormat::Polish();
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const TotalRow &row, std::ostream *out) { *out << row.name; }

class OrderTotal : public testing::TestWithParam<TotalRow> {};

TEST_P(OrderTotal, RunningTotalsErrorAndFieldText)
{
    const TotalRow &row = GetParam();
    const TotalRun run = SumPriceTexts(row.priceTexts, row.format);
    EXPECT_EQ(run.runningTotals, row.runningTotals);
    EXPECT_EQ(run.error, row.error);
    EXPECT_EQ(run.fieldText(row.format), row.fieldText);
}

// The window reads each price text once, when it changes, and sums the
// amounts: the same lines must give the same total and stop at the same line.
TEST_P(OrderTotal, AmountsReadOnceGiveTheSameRun)
{
    const TotalRow &row = GetParam();
    std::vector<std::optional<FixedAmount>> amounts;
    for (std::string_view text : row.priceTexts)
        amounts.push_back(ReadAmount(text, row.format));
    const ReadTotalRun run = SumReadAmounts(amounts);
    EXPECT_EQ(run.linesRead, row.runningTotals.size());
    EXPECT_EQ(run.total, row.runningTotals.empty() ? 0 : row.runningTotals.back());
    EXPECT_EQ(run.failedLine.has_value(), row.error.has_value());
    if (run.failedLine) {
        EXPECT_EQ(InvalidFloatMessage(row.priceTexts[*run.failedLine]), row.error);
    }
}

TEST(OrderTotalReadOnce, SumBeyondTheAmountRangeStopsAtTheLineThatOverflows)
{
    const FixedAmount largest = std::numeric_limits<FixedAmount>::max();
    const std::vector<std::optional<FixedAmount>> amounts = {largest, 1, 2};
    const ReadTotalRun run = SumReadAmounts(amounts);
    EXPECT_EQ(run.total, largest);
    EXPECT_EQ(run.failedLine, std::optional<std::size_t>(1));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OrderTotal,
    testing::Values(
        TotalRow{"OneNewLine", {"0,00"}, {0}, std::nullopt, "0,00"},
        TotalRow{"TwoLines", {"2430,00", "798,00"}, {24300000, 32280000}, std::nullopt, "3228,00"},
        TotalRow{"NegativeLineFirst", {"-810,00", "2430,00"}, {-8100000, 16200000}, std::nullopt, "1620,00"},
        TotalRow{"NegativeTotal", {"0,00", "-810,00"}, {0, -8100000}, std::nullopt, "-810,00"},
        TotalRow{"CancellingLines", {"-5,00", "5,00"}, {-50000, 0}, std::nullopt, "0,00"},
        TotalRow{"ThreeLines", {"100,00", "200,00", "300,00"}, {1000000, 3000000, 6000000}, std::nullopt,
                 "600,00"},
        TotalRow{"LargestLineValues", {"251000,00", "251000,00", "13589545984,00"},
                 {2510000000, 5020000000, 135900479840000}, std::nullopt, "13590047984,00"},
        // A line value with a fraction stops the run; the field keeps the
        // total of the lines before it.
        TotalRow{"FractionOnLine2", {"2430,00", "12,5,00"}, {24300000}, "\"12,5,00\" is an invalid float",
                 "2430,00"},
        // Only the first unreadable text is reported; nothing after it is read.
        TotalRow{"StopsAtFirstUnreadable", {"1,00", "2,00", "1,5E11,00", "x", "3,00"}, {10000, 30000},
                 "\"1,5E11,00\" is an invalid float", "3,00"},
        TotalRow{"Line1Unreadable", {"1,5E11,00", "2430,00"}, {}, "\"1,5E11,00\" is an invalid float",
                 std::nullopt},
        TotalRow{"Line1Empty", {"", "2430,00"}, {}, "\"\" is an invalid float", std::nullopt},
        // Under a decimal point no money text reads, "0,00" included.
        TotalRow{"DecimalPointFormat", {"0,00"}, {}, "\"0,00\" is an invalid float", std::nullopt,
                 NumberFormat{".", ","}}),
    [](const testing::TestParamInfo<TotalRow> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwaro
