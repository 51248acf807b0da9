// The catalogue's entries and the facts every other part relies on: the
// selector order, the printed names with their trailing blanks, the option
// groups read by position, and set-up states that agree with the rules.

#include "catalogue/Catalogue.h"
#include "catalogue/OptionRules.h"
#include "catalogue/ProductIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kwaro {
namespace {

using namespace ProductIndex;

// Checks the product list, the option groups and their set-up states against expected values
// written out as tables. A ProductRow is matched to its product by index, and a GroupRow is looked
// up through FindGroupRow by product index and group id. Flags turns the ticked or enabled array
// of a GroupState into text such as "100", so that a state can be compared with a table entry and
// read in a failure message. The set-up states are checked twice: against the table, and against
// what ApplyOptionRule makes of a simulated click. No test passes a result to another, so they can
// run in any order.
std::string Flags(const std::array<bool, MaxOptionItems> &flags, int count)
{
    std::string text;
    // Only the first count positions belong to the group; the array has room for MaxOptionItems
    // whatever the group's size. With a count of 2, ticked first and not second, the text is "10".
    for (int p = 0; p < count; ++p)
        text += flags[p] ? '1' : '0';
    return text;
}

TEST(Catalogue, HoldsThirtyThreeProductsAddressedByIndex)
{
    // An assertion rather than an expectation, because the loop below subscripts the list and must
    // not run on a shorter one.
    ASSERT_EQ(Products().size(), 33u);
    EXPECT_EQ(ProductCount, 33);
    // Addresses are compared, not contents: FindProduct has to return the entry inside the list
    // itself, and Products() has to give the same storage at each call.
    for (int index = 0; index < ProductCount; ++index)
        EXPECT_EQ(FindProduct(index), &Products()[index]) << "index " << index;
}

TEST(Catalogue, IndicesOutsideTheCatalogueStandForNoProduct)
{
    EXPECT_EQ(FindProduct(NoProduct), nullptr);
    EXPECT_EQ(FindProduct(-2), nullptr);
    // The first index past the end, since the valid ones run from 0 to 32.
    EXPECT_EQ(FindProduct(33), nullptr);
}

struct ProductRow {
    // Used as the subscript into Products(), so it is this number and not the row's place in the
    // table that selects the product.
    int index;
    std::string_view selectorText;
    std::string_view printedName;
    int thresholdCount;
    // One character per marker, in the order the test builds its text. "010" means that only the
    // middle marker is shown.
    std::string_view markers;  // top, middle, bottom: "1" shown, "0" hidden
};

// Selector order is catalogue order; indices 0..14 print their selector text.
const ProductRow kProducts[] = {
    {0, "PKZ 2", "PKZ 2", 0, "000"},
    {1, "PKZ 3", "PKZ 3", 0, "000"},
    {2, "PKZ 6", "PKZ 6", 0, "000"},
    {3, "PKZ 12", "PKZ 12", 0, "000"},
    {4, "PKZ 12W (z wyświetlaczem)", "PKZ 12W (z wyświetlaczem)", 0, "111"},
    {5, "PKZ 12D (z dodatkowym wyświetlaczem DMV 6b)", "PKZ 12D (z dodatkowym wyświetlaczem DMV 6b)", 0,
     "000"},
    {6, "PKZ 12WD (z wyświetlaczem oraz dodatkowym DMV 6b)",
     "PKZ 12WD (z wyświetlaczem oraz dodatkowym DMV 6b)", 0, "010"},
    {7, "PKZ 13", "PKZ 13", 0, "000"},
    {8, "PKZ 18", "PKZ 18", 0, "000"},
    {9, "PKZ 24", "PKZ 24", 0, "000"},
    {10, "ELN 3", "ELN 3", 0, "000"},
    {11, "DMV 6a", "DMV 6a", 0, "000"},
    {12, "DMV 6b", "DMV 6b", 0, "000"},
    {13, "DMV 6c", "DMV 6c", 0, "000"},
    {14, "DMV 24", "DMV 24", 0, "000"},
    {15, "Czujnik PTC", "Czujnik PTC", 1, "000"},
    {16, "Wiązka PTC Standard (wg dokumentacji, 2 progi-6xPTC)", "Wiązka PTC standard (2 progi-6xPTC)", 2,
     "000"},
    {17, "Wiązka PTC-9 (wg dokumentacji, 3-progi-9xPTC)", "Wiązka PTC-9 (3-progi-9xPTC)", 3, "000"},
    {18, "Czujnik Pt100 dwuprzewodowy", "Pt100 2p", 0, "000"},
    {19, "Czujnik Pt100 trójprzewodowy", "Pt100 3p", 0, "000"},
    {20, "Czujnik Pt100 czteroprzewodowy", "Pt100 4p", 0, "000"},
    {21, "Wiązka PTC+Pt100 (wg dokumentacji, 6xPTC,1xPt100)", "Wiązka PTC/Pt100 (6xPTC,1xPt100)", 2, "000"},
    {22, "Czujnik Pt100 dwuprzewodowy 6kV ", "Pt100 6kV 2p", 0, "000"},
    {23, "Czujnik Pt100 trójprzewodowy 6 kV", "Pt100 6kV 3p", 0, "000"},
    {24, "Czujnik Pt100 2p. 30kV", "Pt100 30kV 2p", 0, "000"},
    {25, "Czujnik Pt100 3p. 30kV", "Pt100 30kV 3p", 0, "000"},
    {26, "Czujnik KTSB-ZL (w osłonie stalowej)", "KTSB-ZL", 1, "000"},
    {27, "Tester do PKZ 12", "Tester PKZ 12", 0, "000"},
    {28, "Skrzynka przyłączeniowa KPR 12A", "Skrzynka przyłączeniowa KPR 12A ", 0, "000"},
    {29, "Skrzynka przyłączeniowa KPR 12B", "Skrzynka przyłączeniowa KPR 12B ", 0, "000"},
    {30, "Skrzynka przyłączeniowa KPR 12C", "Skrzynka przyłączeniowa KPR 12C ", 0, "000"},
    {31, "Wskaźnik pomocniczy ELN12 (wraz z pokrywą)", "Wskaźnik pomocniczy ELN12 wraz z pokrywą PKZ12W ", 0,
     "000"},
    {32, "Wskaźnik pomocniczy ELN12 (do montażu w pokrywie)",
     "Wskaźnik pomocniczy ELN12 (do montażu w pokrywie PKZ12W)", 0, "000"},
};

TEST(Catalogue, EntriesCarryTheirTextsThresholdFieldsAndMarkers)
{
    // Ties the table to the catalogue's length: a product added without a row here stops the test
    // before any row is compared.
    ASSERT_EQ(std::size(kProducts), Products().size());
    for (const ProductRow &row : kProducts) {
        // The expectations below don't mention the product, so the trace adds its index to every
        // failure message of this round.
        SCOPED_TRACE("index " + std::to_string(row.index));
        const Product &product = Products()[row.index];
        EXPECT_EQ(product.selectorText, row.selectorText);
        EXPECT_EQ(product.printedName(), row.printedName);
        EXPECT_EQ(product.thresholdCount, row.thresholdCount);
        std::string markers;
        markers += product.markers.top ? '1' : '0';
        markers += product.markers.middle ? '1' : '0';
        markers += product.markers.bottom ? '1' : '0';
        EXPECT_EQ(markers, row.markers);
    }
}

// The order document counts the printed name's bytes to choose its tabs, so a
// lost trailing blank would shift a whole line of the document.
TEST(Catalogue, TrailingBlanksAreKept)
{
    EXPECT_EQ(Products()[Pt100_6kV_2p].selectorText.back(), ' ');
    for (int index : {Kpr12A, Kpr12B, Kpr12C, Eln12ZPokrywa})
        EXPECT_EQ(Products()[index].printedName().back(), ' ') << "index " << index;
    // The counterpart with no blank, its name ending in a bracket: padding all accessory names
    // alike would fail here.
    EXPECT_NE(Products()[Eln12DoPokrywy].printedName().back(), ' ');
}

// The options box reads "Progi temperatur" exactly for these products.
TEST(Catalogue, OnlySensorsAndHarnessesHaveThresholdFields)
{
    // Filled in ascending index order, so the expected list must be in that order too. Comparing
    // whole lists catches a product that gained threshold fields as well as one that lost them.
    std::vector<int> withThresholds;
    for (int index = 0; index < ProductCount; ++index)
        if (Products()[index].thresholdCount > 0)
            withThresholds.push_back(index);
    EXPECT_EQ(withThresholds,
              (std::vector<int>{CzujnikPtc, WiazkaPtcStandard, WiazkaPtc9, WiazkaPtcPt100, KtsbZl}));
}

TEST(Catalogue, FixedTexts)
{
    EXPECT_EQ(FixedText::OptionsCaption, "Opcje dodatkowe");
    EXPECT_EQ(FixedText::ThresholdsCaption, "Progi temperatur");
    // This caption and the three after it are also spelled out in GroupRows, so a change of
    // wording has to be made in both places.
    EXPECT_EQ(FixedText::OutputTypeCaption, "Rodzaj wyjścia");
    EXPECT_EQ(FixedText::PowerSupplyCaption, "Rodzaj zasilania");
    EXPECT_EQ(FixedText::DisplayCaption, "Wyświetlacz");
    EXPECT_EQ(FixedText::CableLengthCaption, "Długość przewodu");
    // The array counts from 0 while the label texts count from 1.
    EXPECT_EQ(FixedText::ThresholdLabels[0], "Temp. 1 [°C]");
    EXPECT_EQ(FixedText::ThresholdLabels[1], "Temp. 2 [°C]");
    EXPECT_EQ(FixedText::ThresholdLabels[2], "Temp. 3 [°C]");
    EXPECT_EQ(FixedText::PriceOnRequest, "Cena na zapytanie");
}

struct GroupRow {
    int index;
    OptionGroupId group;
    std::string_view caption;
    // The order matters: position p here is character p of the two set-up texts and flag p of the
    // group's state.
    std::vector<std::string_view> items;
    RuleKind rule;
    std::string_view setupTicked;
    // Separate from the ticks because an item can be enabled without being ticked: "000" ticked
    // with "111" enabled is a group where nothing is chosen yet and everything can be.
    std::string_view setupEnabled;
};

const std::vector<GroupRow> &GroupRows()
{
    using enum OptionGroupId;
    // Shared by six rows. Each row stores its own copy, so the static table doesn't depend on this
    // local.
    const std::vector<std::string_view> twoLengths = {"2m", "3m"};
    // Built on the first call and kept until the program ends, which keeps the pointers handed out
    // by FindGroupRow valid.
    static const std::vector<GroupRow> rows = {
        {Pkz6, First, "Rodzaj wyjścia", {"RS-232", "4-20mA"}, RuleKind::PairwiseExclusion, "00", "11"},
        {Pkz6, Second, "Wyświetlacz", {"DMV 6a"}, RuleKind::None, "0", "1"},
        {Pkz12W, First, "Rodzaj wyjścia", {"RS-485", "4-20mA (LSPT-01,JMP)", "4-20mA (TCD-2,Czaki)"},
         RuleKind::FirstTickedChain, "000", "111"},
        {Pkz12WD, First, "Rodzaj wyjścia", {"4-20mA (JMP)"}, RuleKind::None, "0", "1"},
        {Pkz18, First, "Rodzaj zasilania", {"100-240VAC,150-320VDC)", "DC (18-36VDC)", "E (bez zasilacza, 12VDC)"},
         RuleKind::FirstTickedChain, "100", "100"},
        {Pkz18, Second, "Wyświetlacz", {"DMV 6b"}, RuleKind::None, "0", "1"},
        {Pkz24, First, "Rodzaj wyjścia", {"Ethernet", "RS-232", "RS-485", "4-20mA"}, RuleKind::FirstTickedChain,
         "0000", "1111"},
        {Pkz24, Second, "Wyświetlacz", {"DMV 24"}, RuleKind::None, "0", "1"},
        {CzujnikPtc, Second, "Długość przewodu", {"bez przewodu", "1m", "2m"},
         RuleKind::FirstTickedChain, "100", "100"},
        {Pt100_2p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
        {Pt100_3p, Second, "Długość przewodu", {"2m", "3m", "4m", "5m"},
         RuleKind::FirstTickedChain, "1000", "1000"},
        {Pt100_4p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
        {Pt100_6kV_2p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
        {Pt100_6kV_3p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
        {Pt100_30kV_2p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
        {Pt100_30kV_3p, Second, "Długość przewodu", twoLengths, RuleKind::FirstTickedChain, "10", "10"},
    };
    return rows;
}

const GroupRow *FindGroupRow(int index, OptionGroupId group)
{
    for (const GroupRow &row : GroupRows())
        if (row.index == index && row.group == group)
            return &row;
    // Null is an expected answer here: it states that the product has no group in that place.
    return nullptr;
}

// Every group listed above is present with exactly these items, and no
// other product has a group at all.
TEST(Catalogue, OptionGroupsCaptionsItemsRulesAndSetupStates)
{
    for (int index = 0; index < ProductCount; ++index) {
        for (OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second}) {
            SCOPED_TRACE("index " + std::to_string(index) +
                         (id == OptionGroupId::First ? ", first group" : ", second group"));
            const OptionGroup *group = Products()[index].group(id);
            const GroupRow *row = FindGroupRow(index, id);
            // Without a row the product must have no group either, so a group added to the
            // catalogue fails until it is listed in GroupRows.
            if (!row) {
                EXPECT_EQ(group, nullptr);
                continue;
            }
            // Has to stop the test, as the lines below read through the pointer.
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->caption, row->caption);
            std::vector<std::string_view> items;
            for (const OptionItem &item : group->items)
                items.push_back(item.text);
            EXPECT_EQ(items, row->items);
            EXPECT_EQ(group->rule.kind, row->rule);

            const GroupState setup = SetupState(*group);
            // Checked on its own because Flags reads just as many flags as the state's count says.
            EXPECT_EQ(setup.count, group->itemCount());
            EXPECT_EQ(Flags(setup.ticked, setup.count), row->setupTicked);
            EXPECT_EQ(Flags(setup.enabled, setup.count), row->setupEnabled);
        }
    }
}

// Set-up writes its state without running a rule, so it must be the very
// state a click on the ticked item would leave behind.
TEST(Catalogue, SetupStatesEqualTheStateTheRuleProducesForTheTickedItem)
{
    int groupsTickedAtSetup = 0;
    for (const GroupRow &row : GroupRows()) {
        const OptionGroup &group = *Products()[row.index].group(row.group);
        const GroupState setup = SetupState(group);
        // -1 stands for no tick found so far; a second tick in the same group is reported by the
        // expectation in the loop.
        int tickedItem = -1;
        for (int p = 0; p < setup.count; ++p)
            if (setup.ticked[p]) {
                EXPECT_EQ(tickedItem, -1) << "index " << row.index << ": more than one tick";
                tickedItem = p;
            }
        // A group that starts with nothing ticked, such as "0000" for PKZ 24, has no click to
        // replay.
        if (tickedItem < 0)
            continue;
        ++groupsTickedAtSetup;
        SCOPED_TRACE("index " + std::to_string(row.index));

        // Rebuilds the moment after a click and before the rule: everything enabled, one item
        // ticked. For four cable lengths that is ticked "1000" and enabled "1111", which the rule
        // must turn into enabled "1000" with the tick unchanged.
        GroupState clicked;
        clicked.count = group.itemCount();
        for (int p = 0; p < clicked.count; ++p)
            clicked.enabled[p] = true;
        clicked.ticked[tickedItem] = true;
        // Changes the state in place, so the comparisons below see the rule's result.
        ApplyOptionRule(row.index, row.group, clicked);
        EXPECT_EQ(Flags(clicked.ticked, clicked.count), Flags(setup.ticked, setup.count));
        EXPECT_EQ(Flags(clicked.enabled, clicked.count), Flags(setup.enabled, setup.count));

        // The ticked item stays enabled and every other item is disabled.
        for (int p = 0; p < setup.count; ++p)
            EXPECT_EQ(setup.enabled[p], p == tickedItem) << "item " << p;
    }
    // Keeps the test from passing by skipping: if set-up lost its ticks, the loop would compare
    // nothing and only this count would fail.
    EXPECT_EQ(groupsTickedAtSetup, 9);  // PKZ 18 and the eight cable-length products
}

TEST(Catalogue, SingleItemGroupsArePlainOnOffOptionsWithoutRule)
{
    int singleItemGroups = 0;
    for (int index = 0; index < ProductCount; ++index)
        for (OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second}) {
            const OptionGroup *group = Products()[index].group(id);
            // Having no group is fine. A group that exists needs at least one item and no more
            // than MaxOptionItems, the size of the flag arrays that hold its state.
            ASSERT_TRUE(group == nullptr || (group->itemCount() >= 1 && group->itemCount() <= MaxOptionItems));
            if (group && group->itemCount() == 1) {
                ++singleItemGroups;
                // A rule settles ticks between the items of one group, and a single item has no
                // other to settle with.
                EXPECT_EQ(group->rule.kind, RuleKind::None) << "index " << index;
            }
        }
    // The second groups of PKZ 6, PKZ 18 and PKZ 24, and the first group of PKZ 12WD.
    EXPECT_EQ(singleItemGroups, 4);
}

}  // namespace
}  // namespace kwaro
