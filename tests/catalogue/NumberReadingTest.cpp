// Reading price texts as fixed-point amounts and quantity texts as numbers.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberReading.h"

#include <gtest/gtest.h>

#include <ostream>
#include <limits>
#include <optional>
#include <string>

namespace kwaro {
namespace {

// Checks two readers of number texts: ReadAmount, which yields a 64-bit count of ten-thousandths,
// and ReadFloat, which yields a double. Table rows pair a text with its expected value, or with an
// empty optional where the text must be rejected, and a parameterized test runs the reader on each
// row. Both readers take their separators from a NumberFormat, so "2430.00" is rejected under the
// Polish format but gives 24300000 under kDecimalPoint. They differ on trailing blanks, which
// ReadFloat accepts and ReadAmount rejects.
const NumberFormat kPolish = NumberFormat::Polish();
const std::string kNoBreakSpace = "\u00A0";

struct AmountRow {
    std::string name;
    // Owns its characters because some rows build the text at run time, such as 254 blanks plus
    // "1"; a string_view would dangle once that temporary was gone.
    std::string text;
    // A present 0 and an empty optional are different outcomes: "0,00" must give 0, while "" must
    // give no amount at all.
    std::optional<FixedAmount> amount;  // in ten-thousandths; empty: rejected
    // The default lets rows for the Polish format leave out the last initializer.
    NumberFormat format = NumberFormat::Polish();
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const AmountRow &row, std::ostream *out) { *out << row.name; }

// GoogleTest builds the test name from this, so row names must be unique within one instantiation
// and hold only letters, digits and underscores.
std::string RowName(const testing::TestParamInfo<AmountRow> &info) { return info.param.name; }

class ReadAmountText : public testing::TestWithParam<AmountRow> {};

TEST_P(ReadAmountText, Amount)
{
    const AmountRow &row = GetParam();
    // Comparing the optionals covers both outcomes in one check: two empty ones are equal, and an
    // empty one never equals a present amount. The text is added to the failure output because the
    // row prints only its name.
    EXPECT_EQ(ReadAmount(row.text, row.format), row.amount) << "text \"" << row.text << "\"";
}

// An amount is the value times 10000, rounded half to even: "0,00015" is 1.5 units and gives 2,
// "0,00025" is 2.5 units and also gives 2. A value too small for one unit is still a number, so
// "1E-10" gives 0 and is not rejected. The two 64-bit ends need 19 exact digits, more than a
// double holds, so a reader that went through double would fail those rows.
INSTANTIATE_TEST_SUITE_P(
    PolishAccepted, ReadAmountText,
    testing::Values(
        AmountRow{"Zero", "0,00", 0},
        AmountRow{"PriceText", "2430,00", 24300000},
        AmountRow{"NegativePriceText", "-810,00", -8100000},
        AmountRow{"PlusSign", "+5", 50000},
        AmountRow{"NoFraction", "798", 7980000},
        AmountRow{"LeadingZeros", "007", 70000},
        AmountRow{"FourDecimals", "12,3456", 123456},
        AmountRow{"LeadingSpaces", "  7,5", 75000},
        AmountRow{"LeadingTab", "\t7", 70000},
        AmountRow{"LeadingSpacesAndTabs", " \t \t-3", -30000},
        AmountRow{"Exponent", "1E3", 10000000},
        AmountRow{"LowerCaseExponent", "1e3", 10000000},
        AmountRow{"ExponentWithPlus", "1E+2", 1000000},
        AmountRow{"NegativeExponent", "25E-1", 25000},
        AmountRow{"FractionAndExponent", "1,5E2", 1500000},
        // The exponent form of a total would read back as such.
        AmountRow{"LargeExponentForm", "1,5E11", 1500000000000000},
        AmountRow{"SmallestUnitByExponent", "1E-4", 1},
        AmountRow{"BelowSmallestUnit", "1E-10", 0},
        // Halves go to the even neighbour at the fourth decimal.
        AmountRow{"HalfToEvenZero", "0,00005", 0},
        AmountRow{"HalfToEvenUp", "0,00015", 2},
        AmountRow{"HalfToEvenDown", "0,00025", 2},
        AmountRow{"HalfToEvenUpAgain", "0,00035", 4},
        AmountRow{"NegativeHalfToEven", "-0,00025", -2},
        AmountRow{"NegativeHalfToEvenUp", "-0,00015", -2},
        AmountRow{"JustAboveHalf", "0,000250001", 3},
        AmountRow{"JustBelowHalf", "0,000149999", 1},
        AmountRow{"HalfWithWholePart", "2,50005", 25000},
        AmountRow{"HalfByExponent", "15E-5", 2},
        // 255 characters is still a number.
        AmountRow{"LongestBlanks", std::string(254, ' ') + "1", 10000},
        AmountRow{"LongestDigits", std::string(254, '0') + "1", 10000},
        // The ends of the 64-bit range, exactly.
        AmountRow{"LargestAmount", "922337203685477,5807", std::numeric_limits<FixedAmount>::max()},
        AmountRow{"SmallestAmount", "-922337203685477,5808", std::numeric_limits<FixedAmount>::min()},
        AmountRow{"SixteenDigits", "123456789012,3456", 1234567890123456}),
    RowName);

// ReadAmount must use up the whole text. "12,5,00" fails at its second comma, which is how a price
// text looks when ",00" follows a value that already has a fraction. Spaces and tabs are skipped
// in front of the number only, and a newline is not skipped even there. The two long rows hold 256
// characters, one more than the longest accepted ones.
INSTANTIATE_TEST_SUITE_P(
    PolishRejected, ReadAmountText,
    testing::Values(
        AmountRow{"Empty", "", std::nullopt},
        AmountRow{"OnlyBlanks", "   ", std::nullopt},
        AmountRow{"Letters", "abc", std::nullopt},
        // Money texts of values with a fraction or in exponent form.
        AmountRow{"FractionPriceText", "12,5,00", std::nullopt},
        AmountRow{"ExponentPriceText", "1,5E11,00", std::nullopt},
        AmountRow{"DecimalPoint", "2430.00", std::nullopt},
        AmountRow{"PointAfterComma", "1,5.0", std::nullopt},
        AmountRow{"ThousandsSeparator", "1" + kNoBreakSpace + "000,00", std::nullopt},
        AmountRow{"LeadingThousandsSeparator", kNoBreakSpace + "5", std::nullopt},
        AmountRow{"TrailingBlank", "5 ", std::nullopt},
        AmountRow{"TrailingTab", "5\t", std::nullopt},
        AmountRow{"BlankInside", "1 000", std::nullopt},
        AmountRow{"BlankAfterSign", "- 5", std::nullopt},
        AmountRow{"LeadingNewline", "\n5", std::nullopt},
        AmountRow{"OnlySign", "-", std::nullopt},
        AmountRow{"OnlyDecimalSeparator", ",", std::nullopt},
        AmountRow{"SignWithoutDigits", "+,", std::nullopt},
        AmountRow{"TwoSigns", "+-1", std::nullopt},
        AmountRow{"ExponentWithoutDigits", "1E", std::nullopt},
        AmountRow{"ExponentSignWithoutDigits", "1E-", std::nullopt},
        AmountRow{"ExponentWithoutMantissa", "E5", std::nullopt},
        AmountRow{"FractionInExponent", "1E5,5", std::nullopt},
        AmountRow{"Hexadecimal", "0x10", std::nullopt},
        AmountRow{"Infinity", "inf", std::nullopt},
        AmountRow{"NotANumber", "nan", std::nullopt},
        AmountRow{"TooLongBlanks", std::string(255, ' ') + "1", std::nullopt},
        AmountRow{"TooLongDigits", std::string(255, '0') + "1", std::nullopt}),
    RowName);

// The first string is the decimal separator, the second the thousands separator. Neither format
// here accepts a thousands separator inside a number: "1,000" is rejected.
const NumberFormat kDecimalPoint{".", ","};
// With both separators equal, the comma must still work as the decimal one, so a reader that looks
// for the thousands separator first would wrongly reject "1,5".
const NumberFormat kSameSeparators{",", ","};

// The rules with the separators of another format.
INSTANTIATE_TEST_SUITE_P(
    OtherFormats, ReadAmountText,
    testing::Values(
        AmountRow{"Point_Fraction", "1.5", 15000, kDecimalPoint},
        AmountRow{"Point_PriceLike", "2430.00", 24300000, kDecimalPoint},
        AmountRow{"Point_Exponent", "-3.25e1", -325000, kDecimalPoint},
        AmountRow{"Point_HalfToEven", "0.00015", 2, kDecimalPoint},
        // No money text can be read under a decimal point, "0,00" included.
        AmountRow{"Point_PolishMoneyText", "0,00", std::nullopt, kDecimalPoint},
        AmountRow{"Point_ThousandsSeparator", "1,000", std::nullopt, kDecimalPoint},
        AmountRow{"Point_NoBreakSpaceRejected", "1" + kNoBreakSpace + "000", std::nullopt,
                  kDecimalPoint},
        // A thousands separator equal to the decimal separator is no separator.
        AmountRow{"SameSeparators_Fraction", "1,5", 15000, kSameSeparators},
        AmountRow{"SameSeparators_SecondCommaRejected", "1,5,0", std::nullopt, kSameSeparators}),
    RowName);

// The text goes between the quotes unchanged, so an empty text shows as two adjacent quotes. The
// outcome tests for line prices expect the same wording.
TEST(InvalidFloatMessage, QuotesTheText)
{
    EXPECT_EQ(InvalidFloatMessage("12,5,00"), "\"12,5,00\" is an invalid float");
    EXPECT_EQ(InvalidFloatMessage(""), "\"\" is an invalid float");
}

struct FloatRow {
    const char *name;
    // A view is enough here because the rows use string literals, which live as long as the
    // program.
    std::string_view text;
    std::optional<double> value;  // empty: rejected
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FloatRow &row, std::ostream *out) { *out << row.name; }

class ReadQuantityText : public testing::TestWithParam<FloatRow> {};

TEST_P(ReadQuantityText, Value)
{
    const FloatRow &row = GetParam();
    const std::optional<double> value = ReadFloat(row.text, kPolish);
    // Must be an ASSERT: it leaves the test when only one side has a value. With an EXPECT, a text
    // wrongly accepted would go on to dereference the empty expected optional below.
    ASSERT_EQ(value.has_value(), row.value.has_value()) << "text \"" << row.text << "\"";
    if (value) {
        // Allows a difference of four units in the last place, so a value such as 0.333, which has
        // no exact binary form, need not match to the last bit.
        EXPECT_DOUBLE_EQ(*value, *row.value);
    }
}

// Blanks are allowed on both sides, so " -2,5 " gives -2.5, but not between digits, and a text of
// blanks alone is rejected. Any leftover character rejects the whole text: "2x" does not read as
// 2.
INSTANTIATE_TEST_SUITE_P(
    Polish, ReadQuantityText,
    testing::Values(
        FloatRow{"Whole", "1", 1.0},
        FloatRow{"Hundred", "100", 100.0},
        FloatRow{"Zero", "0", 0.0},
        FloatRow{"Negative", "-1", -1.0},
        FloatRow{"PlusSign", "+4", 4.0},
        FloatRow{"Fraction", "1,5", 1.5},
        FloatRow{"SmallFraction", "0,333", 0.333},
        FloatRow{"BlanksBefore", "   2", 2.0},
        FloatRow{"BlanksAfter", "2   ", 2.0},
        FloatRow{"BlanksAround", " -2,5 ", -2.5},
        FloatRow{"Exponent", "1E2", 100.0},
        FloatRow{"FractionAndExponent", "1,5e1", 15.0},
        FloatRow{"Empty", "", std::nullopt},
        FloatRow{"OnlyBlanks", "  ", std::nullopt},
        FloatRow{"DecimalPoint", "1.5", std::nullopt},
        FloatRow{"ThousandsSeparator", "1\u00A0000", std::nullopt},
        FloatRow{"TwoDecimalSeparators", "1,5,0", std::nullopt},
        FloatRow{"BlankInside", "1 2", std::nullopt},
        FloatRow{"Letters", "abc", std::nullopt},
        FloatRow{"TrailingLetter", "2x", std::nullopt},
        FloatRow{"TwoSigns", "--1", std::nullopt}),
    [](const testing::TestParamInfo<FloatRow> &info) { return std::string(info.param.name); });

TEST(ReadQuantityTextOtherFormat, ReadsItsOwnDecimalSeparator)
{
    // Exact comparison is fine because 2.5 has an exact binary form. The plain value also compares
    // unequal to an empty optional, so a rejection fails the check too.
    EXPECT_EQ(ReadFloat("2.5", kDecimalPoint), 2.5);
    EXPECT_EQ(ReadFloat("2,5", kDecimalPoint), std::nullopt);
}

}  // namespace
}  // namespace kwaro
