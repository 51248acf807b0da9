// The price text of one order line from its product, ticks and quantity text.

#include "catalogue/Catalogue.h"
#include "catalogue/LinePrice.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ProductIndex.h"

#include "SetupPrices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <optional>
#include <string>
#include <string_view>

namespace kwaro {
namespace {

using namespace ProductIndex;

// "0101" ticks positions 1 and 3.
GroupTicks TicksOf(std::string_view flags)
{
    GroupTicks ticks{};
    for (std::size_t p = 0; p < flags.size(); ++p)
        ticks[p] = flags[p] == '1';
    return ticks;
}

LineTicks Ticks(std::string_view first, std::string_view second = "")
{
    return {TicksOf(first), TicksOf(second)};
}

// The ticks a line holds right after its product was chosen.
LineTicks SetupTicks(int index)
{
    LineTicks ticks;
    const Product &product = Products()[index];
    for (OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second})
        if (const OptionGroup *group = product.group(id))
            for (int p = 0; p < group->itemCount(); ++p)
                (id == OptionGroupId::First ? ticks.first : ticks.second)[p] = (group->setupTicked >> p) & 1;
    return ticks;
}

std::string Describe(const LinePriceOutcome &outcome)
{
    if (outcome.error)
        return "error " + *outcome.error;
    if (outcome.priceText)
        return "price " + *outcome.priceText;
    return "no change";
}

std::string Price(std::string_view text) { return "price " + std::string(text); }

TEST(LinePrice, EveryProductAtItsSetupState)
{
    ASSERT_EQ(std::size(kSetupPrices), static_cast<std::size_t>(ProductCount));
    const NumberFormat polish = NumberFormat::Polish();
    for (const SetupRow &row : kSetupPrices) {
        SCOPED_TRACE("index " + std::to_string(row.index));
        const LineTicks ticks = SetupTicks(row.index);
        EXPECT_EQ(Describe(LinePriceText(row.index, ticks, "1", polish)), Price(row.priceAtOne));
        EXPECT_EQ(Describe(LinePriceText(row.index, ticks, row.quantity, polish)), Price(row.priceAtQuantity));
    }
}

struct ComboRow {
    const char *name;
    int index;
    std::string_view first;
    std::string_view second;
    std::string_view quantity;
    std::string_view price;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ComboRow &row, std::ostream *out) { *out << row.name; }

class LinePriceCombination : public testing::TestWithParam<ComboRow> {};

TEST_P(LinePriceCombination, Price)
{
    const ComboRow &row = GetParam();
    EXPECT_EQ(Describe(LinePriceText(row.index, Ticks(row.first, row.second), row.quantity, NumberFormat::Polish())),
              Price(row.price));
}

INSTANTIATE_TEST_SUITE_P(
    Options, LinePriceCombination,
    testing::Values(
        // PKZ 6: 1980 base, 69 / 140 for the outputs, 310 for DMV 6a.
        ComboRow{"Pkz6_Rs232", Pkz6, "10", "0", "1", "2049,00"},
        ComboRow{"Pkz6_4to20mA", Pkz6, "01", "0", "1", "2120,00"},
        ComboRow{"Pkz6_Dmv6a", Pkz6, "00", "1", "1", "2290,00"},
        ComboRow{"Pkz6_4to20mA_Dmv6a_Times3", Pkz6, "01", "1", "3", "7290,00"},
        // Both outputs cannot be ticked together, but each tick is priced alone.
        ComboRow{"Pkz6_BothOutputs_Dmv6a", Pkz6, "11", "1", "1", "2499,00"},
        // PKZ 12W and 12WD: the options are priced on request and add nothing.
        ComboRow{"Pkz12W_Rs485", Pkz12W, "100", "", "1", "930,00"},
        ComboRow{"Pkz12W_LSPT", Pkz12W, "010", "", "1", "930,00"},
        ComboRow{"Pkz12W_TCD", Pkz12W, "001", "", "1", "930,00"},
        ComboRow{"Pkz12WD_4to20mA", Pkz12WD, "1", "", "2", "2140,00"},
        // PKZ 18: the last ticked power supply wins; "E" takes 48 off.
        ComboRow{"Pkz18_NoSupply", Pkz18, "000", "0", "1", "788,00"},
        ComboRow{"Pkz18_DC", Pkz18, "010", "0", "1", "788,00"},
        ComboRow{"Pkz18_E", Pkz18, "001", "0", "1", "740,00"},
        ComboRow{"Pkz18_E_Dmv6b", Pkz18, "001", "1", "1", "1050,00"},
        ComboRow{"Pkz18_FirstAndE_LastWins", Pkz18, "101", "0", "1", "740,00"},
        ComboRow{"Pkz18_AllSupplies_LastWins", Pkz18, "111", "0", "1", "740,00"},
        ComboRow{"Pkz18_FirstSupply_Dmv6b_Times2", Pkz18, "100", "1", "2", "2196,00"},
        // PKZ 24: Ethernet 330; one of RS-232, RS-485, 4-20mA 99; a serial
        // interface with 4-20mA 198; DMV 24 310.
        ComboRow{"Pkz24_Ethernet", Pkz24, "1000", "0", "1", "2200,00"},
        ComboRow{"Pkz24_Rs232", Pkz24, "0100", "0", "1", "1969,00"},
        ComboRow{"Pkz24_Rs485", Pkz24, "0010", "0", "1", "1969,00"},
        ComboRow{"Pkz24_4to20mA", Pkz24, "0001", "0", "1", "1969,00"},
        ComboRow{"Pkz24_Rs232_4to20mA", Pkz24, "0101", "0", "1", "2068,00"},
        ComboRow{"Pkz24_Rs485_4to20mA", Pkz24, "0011", "0", "1", "2068,00"},
        ComboRow{"Pkz24_Rs485_4to20mA_Dmv24_Times2", Pkz24, "0011", "1", "2", "4756,00"},
        ComboRow{"Pkz24_Dmv24", Pkz24, "0000", "1", "1", "2180,00"},
        ComboRow{"Pkz24_Ethernet_Dmv24_Times100", Pkz24, "1000", "1", "100", "251000,00"},
        // States the rules never allow still follow the three steps: a later
        // step replaces the interface amount of an earlier one.
        ComboRow{"Pkz24_Ethernet_Rs232_StepBReplaces", Pkz24, "1100", "0", "1", "1969,00"},
        ComboRow{"Pkz24_Ethernet_4to20mA_StepBReplaces", Pkz24, "1001", "0", "1", "1969,00"},
        ComboRow{"Pkz24_Rs232_Rs485", Pkz24, "0110", "0", "1", "1969,00"},
        ComboRow{"Pkz24_AllInterfaces_StepC", Pkz24, "1111", "0", "1", "2068,00"},
        // Cable lengths: the last ticked position wins; none ticked costs 0.
        ComboRow{"Ptc_1m", CzujnikPtc, "", "010", "1", "55,00"},
        ComboRow{"Ptc_2m", CzujnikPtc, "", "001", "1", "65,00"},
        ComboRow{"Ptc_NoLength", CzujnikPtc, "", "000", "10", "0,00"},
        ComboRow{"Ptc_NoneAnd2m_LastWins", CzujnikPtc, "", "101", "1", "65,00"},
        ComboRow{"Pt100_2p_3m_Times2", Pt100_2p, "", "01", "2", "254,00"},
        ComboRow{"Pt100_2p_NoLength", Pt100_2p, "", "00", "2", "0,00"},
        ComboRow{"Pt100_3p_3m", Pt100_3p, "", "0100", "1", "160,00"},
        ComboRow{"Pt100_3p_4m", Pt100_3p, "", "0010", "1", "175,00"},
        ComboRow{"Pt100_3p_5m", Pt100_3p, "", "0001", "1", "190,00"},
        ComboRow{"Pt100_3p_3mAnd5m_LastWins", Pt100_3p, "", "0101", "1", "190,00"},
        ComboRow{"Pt100_4p_3m", Pt100_4p, "", "01", "1", "166,00"},
        ComboRow{"Pt100_6kV_2p_3m", Pt100_6kV_2p, "", "01", "1", "164,00"},
        ComboRow{"Pt100_6kV_3p_3m", Pt100_6kV_3p, "", "01", "1", "165,00"},
        ComboRow{"Pt100_30kV_2p_3m", Pt100_30kV_2p, "", "01", "1", "460,00"},
        ComboRow{"Pt100_30kV_3p_3m", Pt100_30kV_3p, "", "01", "1", "475,00"},
        ComboRow{"Pt100_30kV_3p_BothLengths", Pt100_30kV_3p, "", "11", "1", "475,00"},
        // Products with a plain unit price read no tick at all.
        ComboRow{"Pkz2_IgnoresTicks", Pkz2, "1111", "1111", "1", "810,00"},
        ComboRow{"Harness_IgnoresTicks", WiazkaPtcPt100, "1111", "1111", "1", "460,00"}),
    [](const testing::TestParamInfo<ComboRow> &info) { return std::string(info.param.name); });

struct QuantityRow {
    const char *name;
    int index;
    std::string_view quantity;
    std::string_view expected;  // as Describe() puts it
    NumberFormat format = NumberFormat::Polish();
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const QuantityRow &row, std::ostream *out) { *out << row.name; }

class LinePriceQuantity : public testing::TestWithParam<QuantityRow> {};

TEST_P(LinePriceQuantity, Outcome)
{
    const QuantityRow &row = GetParam();
    const LineTicks ticks = row.index >= 0 && row.index < ProductCount ? SetupTicks(row.index) : LineTicks{};
    EXPECT_EQ(Describe(LinePriceText(row.index, ticks, row.quantity, row.format)), row.expected);
}

const NumberFormat kDecimalPoint{".", ","};

INSTANTIATE_TEST_SUITE_P(
    Quantities, LinePriceQuantity,
    testing::Values(
        QuantityRow{"Zero", Pkz2, "0", "price 0,00"},
        QuantityRow{"MinusOne", Pkz2, "-1", "price -810,00"},
        QuantityRow{"PlusSign", Pkz12, "+2", "price 1596,00"},
        QuantityRow{"BlanksAround", Pkz2, "  2  ", "price 1620,00"},
        // The user cleared the spin box to type a new number.
        QuantityRow{"Cleared", Pkz2, "", "error \"\" is an invalid float"},
        QuantityRow{"OnlyBlanks", Pkz2, " ", "error \" \" is an invalid float"},
        QuantityRow{"Letters", Pkz2, "abc", "error \"abc\" is an invalid float"},
        QuantityRow{"PointUnderPolishFormat", Pkz2, "1.5", "error \"1.5\" is an invalid float"},
        QuantityRow{"ThousandsSeparator", Pkz2, "1\u00A0000", "error \"1\u00A0000\" is an invalid float"},
        QuantityRow{"BlankInside", Pkz2, "1 0", "error \"1 0\" is an invalid float"},
        // Without a product nothing is read, not even a broken quantity.
        QuantityRow{"NoProduct", NoProduct, "3", "no change"},
        QuantityRow{"NoProductClearedQuantity", NoProduct, "", "no change"},
        QuantityRow{"IndexPastTheCatalogue", ProductCount, "3", "no change"},
        // Fractions typed by hand: the value is a float and may have a fraction.
        QuantityRow{"HalfGivesWholeValue", Pkz2, "1,5", "price 1215,00"},
        QuantityRow{"HalfGivesFraction", CzujnikPtc, "0,5", "price 19,5,00"},
        // 0.333 x 810 rounded to the nearest float, 269.730010986..., to 11 digits.
        QuantityRow{"FractionToElevenDigits", Pkz2, "0,333", "price 269,73001099,00"},
        QuantityRow{"NegativeFraction", CzujnikPtc, "-0,5", "price -19,5,00"},
        // q x U is formed in double and rounded once: 16777217 x 810 =
        // 13589545770 becomes the float 13589545984 (a float quantity would
        // give 13589544960).
        QuantityRow{"RoundedOnceToFloat", Pkz2, "16777217", "price 13589545984,00"},
        // 8.1E11 becomes the float 809999990784, at least 1E11: exponent form.
        QuantityRow{"ExponentFormFrom1E11", Pkz2, "1000000000", "price 8,0999999078E11,00"},
        // 39 x 1E-8 is below 1E-5.
        QuantityRow{"ExponentFormBelow1EMinus5", CzujnikPtc, "0,00000001", "price 3,8999999674E-7,00"},
        QuantityRow{"OtherFormatReadsPoint", CzujnikPtc, "0.5", "price 19.5,00", kDecimalPoint},
        QuantityRow{"OtherFormatRejectsComma", CzujnikPtc, "0,5", "error \"0,5\" is an invalid float",
                    kDecimalPoint}),
    [](const testing::TestParamInfo<QuantityRow> &info) { return std::string(info.param.name); });

TEST(LinePrice, UnitAmountIsTheSumOfThePriceListEntries)
{
    EXPECT_EQ(UnitAmount(Pkz24, Ticks("0011", "1")), 2378.0);
    EXPECT_EQ(UnitAmount(Pkz18, Ticks("001", "1")), 1050.0);
    EXPECT_EQ(UnitAmount(Pt100_3p, Ticks("", "0000")), 0.0);
}

}  // namespace
}  // namespace kwaro
