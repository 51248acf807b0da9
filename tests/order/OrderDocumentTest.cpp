// The renderer alone: which lines a block has, their pieces and TAB runs, in
// UTF-8 as the program holds its texts. The bytes on disk are checked by the
// file tests.

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"
#include "order/DocumentRendering.h"
#include "order/OrderDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace kwaro {
namespace {

using namespace ProductIndex;
using rendering::TabsAfterName;

// RenderedBlocks cuts this many lines off the front and EndLineCount off the back. If the
// renderer's header or ending changes length, these constants must follow, or the block cases
// compare the wrong lines.
constexpr int HeaderLineCount = 4;
constexpr int EndLineCount = 4;  // two empty lines, total, closing line
const std::string Date = "15.09.2023";

// `count` must not be negative: the cast would turn it into an enormous length.
std::string Tabs(int count) { return std::string(static_cast<std::size_t>(count), '\t'); }

// `first` and `second` hold the ticked positions of the two option groups, not flags: {0, 2} ticks
// the first and third item. Thresholds left out of the braces are empty texts.
OrderLineSnapshot Line(int product, int quantity, std::string value, std::initializer_list<int> first = {},
                       std::initializer_list<int> second = {},
                       std::array<std::string, MaxThresholdFields> thresholds = {})
{
    OrderLineSnapshot line;
    line.product = product;
    // NoProduct has no catalogue entry, so its line keeps the default product text.
    if (const Product *entry = FindProduct(product))
        line.productText = std::string(entry->selectorText);
    line.quantity = quantity;
    line.lineValueText = std::move(value);
    for (int position : first)
        line.ticks.first[position] = true;
    for (int position : second)
        line.ticks.second[position] = true;
    line.thresholdTexts = std::move(thresholds);
    return line;
}

// Everything between the header and the end of the document.
std::vector<std::string> RenderedBlocks(const std::vector<OrderLineSnapshot> &lines, const std::string &date)
{
    // The total is a fixed text because it lands in the ending that is cut off below; no block
    // case can depend on it.
    const std::vector<std::string> document = RenderOrderDocument({lines, date, "0,00"});
    // Header and ending take 4 + 4 = 8 lines, and a document of exactly 8 gives an empty result.
    // An EXPECT is used since gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    EXPECT_GE(document.size(), std::size_t{HeaderLineCount + EndLineCount});
    return {document.begin() + HeaderLineCount, document.end() - EndLineCount};
}

// `name` becomes part of the gtest test name, so it has to be unique and made of letters and
// digits. `date` comes last so that a case can leave it out and get Date.
struct BlockCase {
    std::string name;
    std::vector<OrderLineSnapshot> lines;
    std::vector<std::string> expected;
    std::string date = Date;
};

// Failure reports and test lists name the case rather than dump its bytes.
void PrintTo(const BlockCase &c, std::ostream *out) { *out << c.name; }

// The TAB count is given by hand instead of being taken from TabsAfterName, so a wrong count in
// the renderer cannot slip into the expected text as well.
std::string MainLine(int number, const std::string &name, int tabs, int quantity, const std::string &unitPrice,
                     const std::string &value, const std::string &date = Date)
{
    return std::to_string(number) + "\t" + name + Tabs(tabs) + std::to_string(quantity) + "\t" + unitPrice +
           Tabs(3) + value + Tabs(2) + date;
}

// Line values are handed in as finished texts and expected back unchanged. They still add up: PKZ
// 18 without supply and with display is 788 - 48 + 310 = 1050, times 2 gives 2100,00. An option
// line with an amount has one TAB more after its name than a main line would, as it has no
// quantity: "RS-485" is 6 bytes, so 9 + 1 = 10.
std::vector<BlockCase> BlockCases()
{
    // Stands in the amount's place for options whose surcharge is flagged as on request; an
    // included option prints "0,00" instead.
    const std::string OnRequest = "Cena na zapytanie";
    return {
        {"NoProduct",
         {Line(NoProduct, 1, "0,00")},
         {"1" + Tabs(10) + "1\t,00" + Tabs(3) + "0,00" + Tabs(2) + Date}},
        {"CableLengthNothingTickedLeavesNextLineAlone",
         {Line(Pt100_2p, 1, "0,00"), Line(Pt100_2p, 2, "254,00", {}, {1})},
         {MainLine(1, "Pt100 2p", 8, 1, ",00", "0,00"), MainLine(2, "Pt100 2p", 8, 2, "127,00", "254,00"),
          "+\tprzewód 3mb"}},
        {"LongestOfSeveralTickedLengthsPricesTheLine",
         {Line(Pt100_3p, 1, "175,00", {}, {0, 2})},
         {MainLine(1, "Pt100 3p", 8, 1, "175,00", "175,00"), "+\tprzewód 2m", "+\tprzewód 4mb"}},
        {"Pkz18SetUpState",
         {Line(Pkz18, 1, "788,00", {0})},
         {MainLine(1, "PKZ 18", 9, 1, "788,00", "788,00"), "+\t100-240 VAC, 150-320 VDC" + Tabs(7) + "0,00"}},
        {"Pkz18WithoutSupplyAndWithDisplay",
         {Line(Pkz18, 2, "2100,00", {2}, {0})},
         {MainLine(1, "PKZ 18", 9, 2, "788,00", "2100,00"), "+\tE (bez zasilacza, 12 VDC)" + Tabs(7) + "-48,00",
          "+\tDMV 6b" + Tabs(10) + "310,00"}},
        {"Pkz12wAllOutputsOnRequest",
         {Line(Pkz12W, 1, "930,00", {0, 1, 2})},
         {MainLine(1, "PKZ 12W (z wyświetlaczem)", 6, 1, "930,00", "930,00"), "+\tRS-485" + Tabs(10) + OnRequest,
          "+\t4-20mA (JMP)" + Tabs(9) + OnRequest, "+\t4-20mA (Czaki)" + Tabs(9) + OnRequest}},
        {"Pkz24FirstGroupBeforeSecond",
         {Line(Pkz24, 1, "2378,00", {1, 3}, {0})},
         {MainLine(1, "PKZ 24", 9, 1, "1870,00", "2378,00"), "+\tRS-232" + Tabs(10) + "99,00",
          "+\t4-20mA" + Tabs(10) + "99,00", "+\tDMV 24" + Tabs(10) + "310,00"}},
        {"TicksPastTheProductsItemsAreNotRead",
         {Line(Pkz12WD, 1, "1070,00", {0, 1, 2, 3}, {0, 1, 2, 3})},
         {MainLine(1, "PKZ 12WD (z wyświetlaczem oraz dodatkowym DMV 6b)", 3, 1, "1070,00", "1070,00"),
          "+\t4-20mA (JMP)" + Tabs(9) + OnRequest}},
        {"PtcWithoutCableAndEmptyThreshold",
         {Line(CzujnikPtc, 1, "39,00", {}, {0}, {"", "50", "60"})},
         {MainLine(1, "Czujnik PTC", 8, 1, "39,00", "39,00"), "+\tbez przewodu", "+\t(T1=°C)"}},
        {"HarnessPrintsTwoThresholdsAndIgnoresTheHiddenThird",
         {Line(WiazkaPtcStandard, 1, "369,00", {}, {}, {"80", "100", "999"})},
         {MainLine(1, "Wiązka PTC standard (2 progi-6xPTC)", 5, 1, "369,00", "369,00"), "+\t(T1=80°C ;T2=100°C)"}},
        {"Ptc9ThreeThresholdsAsTyped",
         {Line(WiazkaPtc9, 4, "1960,00", {}, {}, {"100", "1 3 0", "-5"})},
         {MainLine(1, "Wiązka PTC-9 (3-progi-9xPTC)", 6, 4, "490,00", "1960,00"),
          "+\t(T1=100°C ;T2=1 3 0°C ;T3=-5°C)"}},
        {"KtsbMainLineAndThresholdOnly",
         {Line(KtsbZl, 1, "279,00", {0}, {0}, {"120"})},
         {MainLine(1, "KTSB-ZL", 9, 1, "279,00", "279,00"), "+\t(T1=120°C)"}},
        {"ThresholdWithPolishLettersAndEmojiKeptAsTyped",
         {Line(CzujnikPtc, 1, "55,00", {}, {1}, {"około 80 🔥"})},
         {MainLine(1, "Czujnik PTC", 8, 1, "55,00", "55,00"), "+\tprzewód 1mb", "+\t(T1=około 80 🔥°C)"}},
        {"UnfilledDeliveryDate",
         {Line(Eln12ZPokrywa, 2, "598,00")},
         {MainLine(1, "Wskaźnik pomocniczy ELN12 wraz z pokrywą PKZ12W ", 3, 2, "299,00", "598,00", "")},
         ""},
    };
}

class RenderedBlock : public testing::TestWithParam<BlockCase> {};

// Compares whole vectors, so an extra, missing or misplaced line fails as surely as a wrong text.
TEST_P(RenderedBlock, HasExactlyTheExpectedLines)
{
    const BlockCase &c = GetParam();
    EXPECT_EQ(RenderedBlocks(c.lines, c.date), c.expected);
}

INSTANTIATE_TEST_SUITE_P(SmallOrders, RenderedBlock, testing::ValuesIn(BlockCases()),
                         [](const testing::TestParamInfo<BlockCase> &info) { return info.param.name; });

// The expected counts follow 9 - bytes / 8 in whole numbers, but never less than 1: 31 bytes give
// 9 - 3 = 6, 32 give 5, and 300 still give 1. Most bands are probed at an edge, where a count off
// by one byte would show.
TEST(NameTabs, ByteLengthBands)
{
    struct Band {
        std::size_t bytes;
        int tabs;
    };
    for (const Band band : {Band{0, 9}, Band{7, 9}, Band{8, 8}, Band{15, 8}, Band{16, 7}, Band{31, 6}, Band{32, 5},
                            Band{55, 3}, Band{56, 2}, Band{63, 2}, Band{64, 1}, Band{65, 1}, Band{300, 1}})
        EXPECT_EQ(TabsAfterName(std::string(band.bytes, 'x')), band.tabs) << band.bytes << " bytes";
}

TEST(NameTabs, CountBytesNotCharacters)
{
    // This is the line that tells bytes from characters: 4 characters would give 9 TABs, 8 bytes
    // give 8. The two longer Polish names below fall in the same band by either count.
    EXPECT_EQ(TabsAfterName("ąąąą"), 8);  // 4 characters, 8 bytes
    EXPECT_EQ(TabsAfterName(FindProduct(KtsbZl)->printedName()), 9);  // "KTSB-ZL", 7 bytes
    EXPECT_EQ(TabsAfterName(FindProduct(Pt100_2p)->printedName()), 8);  // "Pt100 2p", 8 bytes
    EXPECT_EQ(TabsAfterName(FindProduct(WiazkaPtcStandard)->printedName()), 5);  // 35 characters, 36 bytes
    EXPECT_EQ(TabsAfterName(FindProduct(Eln12DoPokrywy)->printedName()), 2);  // 56 characters, 58 bytes
}

}  // namespace
}  // namespace kwaro
