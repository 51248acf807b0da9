// Writing line values, totals and price-list amounts as texts.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <limits>
#include <string>

namespace kwaro {
namespace {

// Checks three writers that turn amounts into text. GeneralNumberText writes a float with up to 11
// significant digits, in plain or exponent form depending on its size; FixedAmountText writes a
// 64-bit count of ten-thousandths exactly; PriceListAmountText writes a whole amount followed by
// ",00". The first two take the decimal separator from a NumberFormat, while the third has no
// format argument. Table rows feed the first two, and separate tests cover the rest.
const NumberFormat kDecimalPoint{".", ","};

struct GeneralRow {
    const char *name;
    // The literal is rounded to float before the writer sees it, so the expected text follows the
    // stored value: 12345.678f is held as 12345.677734375 and is written "12345,677734".
    float value;
    std::string_view text;
    NumberFormat format = NumberFormat::Polish();
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const GeneralRow &row, std::ostream *out) { *out << row.name; }

class GeneralNumber : public testing::TestWithParam<GeneralRow> {};

TEST_P(GeneralNumber, Text)
{
    const GeneralRow &row = GetParam();
    EXPECT_EQ(GeneralNumberText(row.value, row.format), row.text);
}

// Fractions are written from the float's exact value: 0.1f is
// 0.100000001490116..., which gives 11 significant digits "0,10000000149".
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralNumber,
    testing::Values(
        GeneralRow{"Zero", 0.0f, "0"},
        GeneralRow{"Whole", 810.0f, "810"},
        GeneralRow{"NegativeWhole", -810.0f, "-810"},
        GeneralRow{"LargestSpinBoxValue", 251000.0f, "251000"},
        GeneralRow{"LargestExactInteger", 16777216.0f, "16777216"},
        // The float nearest 1E11 is 99999997952, still below 1E11.
        GeneralRow{"NearestFloatTo1E11", 1e11f, "99999997952"},
        GeneralRow{"Half", 19.5f, "19,5"},
        GeneralRow{"NegativeHalf", -0.5f, "-0,5"},
        GeneralRow{"OneTenth", 0.1f, "0,10000000149"},
        GeneralRow{"NearestFloatTo269_73", 269.73f, "269,73001099"},
        GeneralRow{"OneThird", 1.0f / 3.0f, "0,33333334327"},
        GeneralRow{"SixDigitWholePart", 123456.789f, "123456,78906"},
        GeneralRow{"FiveDigitWholePart", 12345.678f, "12345,677734"},
        GeneralRow{"SmallFixed", 0.0001f, "0,000099999997474"},
        GeneralRow{"JustAbove1EMinus5", 1.5e-5f, "0,000014999999621"},
        // Whole but at least 1E11: exponent form, no "+" and no leading zeros.
        GeneralRow{"TwoToThe37", 137438953472.0f, "1,3743895347E11"},
        GeneralRow{"NegativeTwoToThe37", -137438953472.0f, "-1,3743895347E11"},
        GeneralRow{"TwoToThe40", 1099511627776.0f, "1,0995116278E12"},
        GeneralRow{"MantissaWithoutTrailingZeros", 1e20f, "1,00000002E20"},
        // The float nearest 1E-5 is 9.9999997E-6, below 1E-5.
        GeneralRow{"NearestFloatTo1EMinus5", 1e-5f, "9,9999997474E-6"},
        GeneralRow{"Tiny", 3.9e-7f, "3,8999999674E-7"},
        GeneralRow{"TwoToTheMinus20", 0x1p-20f, "9,5367431641E-7"},
        GeneralRow{"NegativeTiny", -0x1p-20f, "-9,5367431641E-7"},
        GeneralRow{"TwoDigitExponent", 1e-30f, "1,0000000032E-30"},
        // Exactly half a unit of the last digit: to the even neighbour.
        GeneralRow{"TieStaysEven", 0x1p-17f, "7,6293945312E-6"},      // 7.62939453125E-6
        GeneralRow{"TieUpToEven", 3 * 0x1p-16f, "0,000045776367188"},  // 4.57763671875E-5
        GeneralRow{"LargestFloat", 3.40282347e38f, "3,4028234664E38"},
        GeneralRow{"SmallestSubnormal", 0x1p-149f, "1,4012984643E-45"},
        GeneralRow{"OtherFormat_Fraction", 19.5f, "19.5", kDecimalPoint},
        GeneralRow{"OtherFormat_Exponent", 137438953472.0f, "1.3743895347E11", kDecimalPoint}),
    [](const testing::TestParamInfo<GeneralRow> &info) { return std::string(info.param.name); });

struct FixedRow {
    const char *name;
    // Counts ten-thousandths, so 125000 stands for 12.5.
    FixedAmount amount;
    std::string_view text;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FixedRow &row, std::ostream *out) { *out << row.name; }

class FixedAmountNumber : public testing::TestWithParam<FixedRow> {};

TEST_P(FixedAmountNumber, Text)
{
    const FixedRow &row = GetParam();
    EXPECT_EQ(FixedAmountText(row.amount, NumberFormat::Polish()), row.text);
}

// Zeros at the end of the fraction are dropped together with a bare separator, but zeros of the
// whole part stay: 1000000 gives "100". For -5000 the whole part is 0 and carries no sign, so the
// minus must come from the amount itself. The smallest amount has no positive counterpart in 64
// bits, so plain negation would overflow there.
INSTANTIATE_TEST_SUITE_P(
    Amounts, FixedAmountNumber,
    testing::Values(
        FixedRow{"Zero", 0, "0"},
        FixedRow{"Total", 32280000, "3228"},
        FixedRow{"WholeEndingInZeros", 1000000, "100"},
        FixedRow{"NegativeTotal", -8100000, "-810"},
        FixedRow{"Fraction", 125000, "12,5"},
        FixedRow{"NegativeFraction", -5000, "-0,5"},
        FixedRow{"SmallestUnit", 1, "0,0001"},
        FixedRow{"FourDecimals", 123456, "12,3456"},
        FixedRow{"Largest", std::numeric_limits<FixedAmount>::max(), "922337203685477,5807"},
        FixedRow{"Smallest", std::numeric_limits<FixedAmount>::min(), "-922337203685477,5808"}),
    [](const testing::TestParamInfo<FixedRow> &info) { return std::string(info.param.name); });

// The rows above all use the Polish format, so this shows that the separator comes from the
// argument: the same 125000 gives "12.5" instead of "12,5".
TEST(FixedAmountNumberOtherFormat, UsesItsDecimalSeparator)
{
    EXPECT_EQ(FixedAmountText(125000, kDecimalPoint), "12.5");
}

// Zero keeps its decimals here, "0,00", where FixedAmountText writes just "0". A negative amount
// has its sign in front and the same ",00" behind.
TEST(PriceListAmountText, WholeZlotyWithLiteralCents)
{
    EXPECT_EQ(PriceListAmountText(1980.0f), "1980,00");
    EXPECT_EQ(PriceListAmountText(310.0f), "310,00");
    EXPECT_EQ(PriceListAmountText(0.0f), "0,00");
    EXPECT_EQ(PriceListAmountText(-48.0f), "-48,00");
}

}  // namespace
}  // namespace kwaro
