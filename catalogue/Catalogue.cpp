#include "catalogue/Catalogue.h"

#include "catalogue/ProductIndex.h"

namespace kwaro {
namespace {

// Position 0 is the lowest bit: Bit(0) is 1, Bit(3) is 8. The shift is done in unsigned int, and
// the cast then keeps only what ItemMask can hold, so a group must not have more items than
// ItemMask has bits.
constexpr ItemMask Bit(int position) { return static_cast<ItemMask>(1u << position); }
// Sets the lowest bits, one for each item: for 3 items, (1 << 3) - 1 = 7, binary 111; for 0 items
// the mask is empty.
constexpr ItemMask AllBelow(int count) { return static_cast<ItemMask>((1u << count) - 1u); }

// "Exactly one of n": whichever item is ticked first disables all the others.
constexpr OptionRule OneOf(int count)
{
    // The braces zero every mask, so entries past the group's last item disable nothing.
    OptionRule rule{RuleKind::FirstTickedChain, {}};
    // Each item gets the full mask without its own bit, as an item must not disable itself. For
    // three items the masks are 7 & ~1 = 6, 7 & ~2 = 5 and 7 & ~4 = 3. A count beyond the mask
    // array's size stops compilation where the result initialises a constexpr group.
    for (int p = 0; p < count; ++p)
        rule.disabledWhenFirstTicked[p] = static_cast<ItemMask>(AllBelow(count) & ~Bit(p));
    return rule;
}

// For the groups with a single item, where there is no other item to exclude.
constexpr OptionRule NoRule{};
// The kind alone carries this rule; its masks stay zero, unlike those of a FirstTickedChain.
constexpr OptionRule PairwiseExclusion{RuleKind::PairwiseExclusion, {}};

// PKZ 24: "Ethernet" stands alone; "RS-232" and "RS-485" exclude each other
// and "Ethernet"; "4-20mA" excludes only "Ethernet", so one serial interface
// may go with "4-20mA".
constexpr OptionRule Pkz24Outputs{RuleKind::FirstTickedChain,
                                  {Bit(1) | Bit(2) | Bit(3), Bit(0) | Bit(2), Bit(0) | Bit(1), Bit(0)}};

// Set-up state of the groups that start with their first item ticked: the
// state the "one of n" rule gives for that tick.
constexpr ItemMask FirstTicked = Bit(0);
// Equals OneOf(count)'s mask for item 0: for three items, 7 & ~1 = 6, so items 1 and 2 start
// disabled. If the two differed, the group would start in a state its own rule does not give.
constexpr ItemMask OthersDisabled(int count) { return static_cast<ItemMask>(AllBelow(count) & ~Bit(0)); }

// Option items: panel text, printed text, TABs after the printed text.
constexpr OptionItem Pkz6Outputs[] = {{"RS-232", "RS-232", 10}, {"4-20mA", "4-20mA", 10}};
constexpr OptionItem Pkz6Display[] = {{"DMV 6a", "DMV 6a", 10}};
constexpr OptionItem Pkz12wOutputs[] = {{"RS-485", "RS-485", 10},
                                        {"4-20mA (LSPT-01,JMP)", "4-20mA (JMP)", 9},
                                        {"4-20mA (TCD-2,Czaki)", "4-20mA (Czaki)", 9}};
constexpr OptionItem Pkz12wdOutputs[] = {{"4-20mA (JMP)", "4-20mA (JMP)", 9}};
// The TAB counts follow the length of the printed text, not the panel text. With stops every eight
// characters, 24 characters and 7 TABs end at column 80, as do 14 characters and 9 TABs. A changed
// printed text may need another count.
constexpr OptionItem Pkz18Supplies[] = {{"100-240VAC,150-320VDC)", "100-240 VAC, 150-320 VDC", 7},
                                        {"DC (18-36VDC)", "DC (18-36 VDC)", 9},
                                        {"E (bez zasilacza, 12VDC)", "E (bez zasilacza, 12 VDC)", 7}};
constexpr OptionItem Pkz18Display[] = {{"DMV 6b", "DMV 6b", 10}};
// The order is bound to the masks of Pkz24Outputs: Ethernet is bit 0, RS-232 bit 1, RS-485 bit 2
// and 4-20mA bit 3. Moving an item here without its mask would make the rule disable the wrong
// ones.
constexpr OptionItem Pkz24OutputItems[] = {
    {"Ethernet", "Ethernet", 9}, {"RS-232", "RS-232", 10}, {"RS-485", "RS-485", 10}, {"4-20mA", "4-20mA", 10}};
constexpr OptionItem Pkz24Display[] = {{"DMV 24", "DMV 24", 10}};
// Cable lengths print as notes. The first Pt100 length reads "przewód 2m",
// the longer ones end in "mb".
constexpr OptionItem PtcLengths[] = {
    {"bez przewodu", "bez przewodu", 0}, {"1m", "przewód 1mb", 0}, {"2m", "przewód 2mb", 0}};
constexpr OptionItem Pt100TwoLengths[] = {{"2m", "przewód 2m", 0}, {"3m", "przewód 3mb", 0}};
constexpr OptionItem Pt100FourLengths[] = {
    {"2m", "przewód 2m", 0}, {"3m", "przewód 3mb", 0}, {"4m", "przewód 4mb", 0}, {"5m", "przewód 5mb", 0}};

constexpr OptionGroup Pkz6OutputGroup{FixedText::OutputTypeCaption, Pkz6Outputs, PairwiseExclusion};
constexpr OptionGroup Pkz6DisplayGroup{FixedText::DisplayCaption, Pkz6Display, NoRule};
// Uses the same rule as the supply group below but gives no set-up state, so OptionGroup's
// defaults apply.
constexpr OptionGroup Pkz12wOutputGroup{FixedText::OutputTypeCaption, Pkz12wOutputs, OneOf(3)};
constexpr OptionGroup Pkz12wdOutputGroup{FixedText::OutputTypeCaption, Pkz12wdOutputs, NoRule};
// The item count stands in three places, the list, OneOf and OthersDisabled, and all must agree;
// an added item missing from the masks would never be disabled by the others.
constexpr OptionGroup Pkz18SupplyGroup{FixedText::PowerSupplyCaption, Pkz18Supplies, OneOf(3), FirstTicked,
                                       OthersDisabled(3)};
constexpr OptionGroup Pkz18DisplayGroup{FixedText::DisplayCaption, Pkz18Display, NoRule};
constexpr OptionGroup Pkz24OutputGroup{FixedText::OutputTypeCaption, Pkz24OutputItems, Pkz24Outputs};
constexpr OptionGroup Pkz24DisplayGroup{FixedText::DisplayCaption, Pkz24Display, NoRule};
constexpr OptionGroup PtcLengthGroup{FixedText::CableLengthCaption, PtcLengths, OneOf(3), FirstTicked,
                                     OthersDisabled(3)};
// Six Pt100 products share this group by address, so a change to its lengths or rule reaches all
// of them.
constexpr OptionGroup Pt100TwoLengthGroup{FixedText::CableLengthCaption, Pt100TwoLengths, OneOf(2), FirstTicked,
                                          OthersDisabled(2)};
constexpr OptionGroup Pt100FourLengthGroup{FixedText::CableLengthCaption, Pt100FourLengths, OneOf(4), FirstTicked,
                                           OthersDisabled(4)};

constexpr PriceOnRequestMarkers BesideEachOfThree{true, true, true};
// The marker's place is not the item's place: PKZ 12WD has one output item, at position 0, yet
// uses the middle marker.
constexpr PriceOnRequestMarkers BesideSingleItem{false, true, false};

// selector text, order name (empty: the selector text), groups, threshold fields, markers
constexpr Product Catalogue[ProductCount] = {
    {"PKZ 2", ""},
    {"PKZ 3", ""},
    {"PKZ 6", "", &Pkz6OutputGroup, &Pkz6DisplayGroup},
    {"PKZ 12", ""},
    {"PKZ 12W (z wyświetlaczem)", "", &Pkz12wOutputGroup, nullptr, 0, BesideEachOfThree},
    {"PKZ 12D (z dodatkowym wyświetlaczem DMV 6b)", ""},
    {"PKZ 12WD (z wyświetlaczem oraz dodatkowym DMV 6b)", "", &Pkz12wdOutputGroup, nullptr, 0, BesideSingleItem},
    {"PKZ 13", ""},
    {"PKZ 18", "", &Pkz18SupplyGroup, &Pkz18DisplayGroup},
    {"PKZ 24", "", &Pkz24OutputGroup, &Pkz24DisplayGroup},
    {"ELN 3", ""},
    {"DMV 6a", ""},
    {"DMV 6b", ""},
    {"DMV 6c", ""},
    {"DMV 24", ""},
    {"Czujnik PTC", "Czujnik PTC", nullptr, &PtcLengthGroup, 1},
    {"Wiązka PTC Standard (wg dokumentacji, 2 progi-6xPTC)", "Wiązka PTC standard (2 progi-6xPTC)", nullptr, nullptr,
     2},
    {"Wiązka PTC-9 (wg dokumentacji, 3-progi-9xPTC)", "Wiązka PTC-9 (3-progi-9xPTC)", nullptr, nullptr, 3},
    {"Czujnik Pt100 dwuprzewodowy", "Pt100 2p", nullptr, &Pt100TwoLengthGroup},
    {"Czujnik Pt100 trójprzewodowy", "Pt100 3p", nullptr, &Pt100FourLengthGroup},
    {"Czujnik Pt100 czteroprzewodowy", "Pt100 4p", nullptr, &Pt100TwoLengthGroup},
    {"Wiązka PTC+Pt100 (wg dokumentacji, 6xPTC,1xPt100)", "Wiązka PTC/Pt100 (6xPTC,1xPt100)", nullptr, nullptr, 2},
    {"Czujnik Pt100 dwuprzewodowy 6kV ", "Pt100 6kV 2p", nullptr, &Pt100TwoLengthGroup},
    {"Czujnik Pt100 trójprzewodowy 6 kV", "Pt100 6kV 3p", nullptr, &Pt100TwoLengthGroup},
    {"Czujnik Pt100 2p. 30kV", "Pt100 30kV 2p", nullptr, &Pt100TwoLengthGroup},
    {"Czujnik Pt100 3p. 30kV", "Pt100 30kV 3p", nullptr, &Pt100TwoLengthGroup},
    {"Czujnik KTSB-ZL (w osłonie stalowej)", "KTSB-ZL", nullptr, nullptr, 1},
    {"Tester do PKZ 12", "Tester PKZ 12"},
    {"Skrzynka przyłączeniowa KPR 12A", "Skrzynka przyłączeniowa KPR 12A "},
    {"Skrzynka przyłączeniowa KPR 12B", "Skrzynka przyłączeniowa KPR 12B "},
    {"Skrzynka przyłączeniowa KPR 12C", "Skrzynka przyłączeniowa KPR 12C "},
    {"Wskaźnik pomocniczy ELN12 (wraz z pokrywą)", "Wskaźnik pomocniczy ELN12 wraz z pokrywą PKZ12W "},
    {"Wskaźnik pomocniczy ELN12 (do montażu w pokrywie)", "Wskaźnik pomocniczy ELN12 (do montażu w pokrywie PKZ12W)"},
};

// Each name of ProductIndex.h must still point at its product after the table
// changes.
static_assert(Catalogue[ProductIndex::Pkz2].selectorText == "PKZ 2");
// The comparison covers the whole selector text, so rewording a product means changing its row and
// its assertion together.
static_assert(Catalogue[ProductIndex::Pkz3].selectorText == "PKZ 3");
static_assert(Catalogue[ProductIndex::Pkz6].selectorText == "PKZ 6");
static_assert(Catalogue[ProductIndex::Pkz12].selectorText == "PKZ 12");
static_assert(Catalogue[ProductIndex::Pkz12W].selectorText == "PKZ 12W (z wyświetlaczem)");
static_assert(Catalogue[ProductIndex::Pkz12D].selectorText == "PKZ 12D (z dodatkowym wyświetlaczem DMV 6b)");
static_assert(Catalogue[ProductIndex::Pkz12WD].selectorText == "PKZ 12WD (z wyświetlaczem oraz dodatkowym DMV 6b)");
static_assert(Catalogue[ProductIndex::Pkz13].selectorText == "PKZ 13");
static_assert(Catalogue[ProductIndex::Pkz18].selectorText == "PKZ 18");
static_assert(Catalogue[ProductIndex::Pkz24].selectorText == "PKZ 24");
static_assert(Catalogue[ProductIndex::Eln3].selectorText == "ELN 3");
static_assert(Catalogue[ProductIndex::Dmv6a].selectorText == "DMV 6a");
static_assert(Catalogue[ProductIndex::Dmv6b].selectorText == "DMV 6b");
static_assert(Catalogue[ProductIndex::Dmv6c].selectorText == "DMV 6c");
static_assert(Catalogue[ProductIndex::Dmv24].selectorText == "DMV 24");
static_assert(Catalogue[ProductIndex::CzujnikPtc].selectorText == "Czujnik PTC");
static_assert(Catalogue[ProductIndex::WiazkaPtcStandard].selectorText ==
              "Wiązka PTC Standard (wg dokumentacji, 2 progi-6xPTC)");
static_assert(Catalogue[ProductIndex::WiazkaPtc9].selectorText == "Wiązka PTC-9 (wg dokumentacji, 3-progi-9xPTC)");
static_assert(Catalogue[ProductIndex::Pt100_2p].selectorText == "Czujnik Pt100 dwuprzewodowy");
static_assert(Catalogue[ProductIndex::Pt100_3p].selectorText == "Czujnik Pt100 trójprzewodowy");
static_assert(Catalogue[ProductIndex::Pt100_4p].selectorText == "Czujnik Pt100 czteroprzewodowy");
static_assert(Catalogue[ProductIndex::WiazkaPtcPt100].selectorText ==
              "Wiązka PTC+Pt100 (wg dokumentacji, 6xPTC,1xPt100)");
// The space at the end belongs to the selector text in the table; dropping it on one side only
// stops the build.
static_assert(Catalogue[ProductIndex::Pt100_6kV_2p].selectorText == "Czujnik Pt100 dwuprzewodowy 6kV ");
static_assert(Catalogue[ProductIndex::Pt100_6kV_3p].selectorText == "Czujnik Pt100 trójprzewodowy 6 kV");
static_assert(Catalogue[ProductIndex::Pt100_30kV_2p].selectorText == "Czujnik Pt100 2p. 30kV");
static_assert(Catalogue[ProductIndex::Pt100_30kV_3p].selectorText == "Czujnik Pt100 3p. 30kV");
static_assert(Catalogue[ProductIndex::KtsbZl].selectorText == "Czujnik KTSB-ZL (w osłonie stalowej)");
static_assert(Catalogue[ProductIndex::TesterPkz12].selectorText == "Tester do PKZ 12");
// Only the selector text is checked; a changed order name, group or threshold count passes
// unnoticed.
static_assert(Catalogue[ProductIndex::Kpr12A].selectorText == "Skrzynka przyłączeniowa KPR 12A");
static_assert(Catalogue[ProductIndex::Kpr12B].selectorText == "Skrzynka przyłączeniowa KPR 12B");
static_assert(Catalogue[ProductIndex::Kpr12C].selectorText == "Skrzynka przyłączeniowa KPR 12C");
static_assert(Catalogue[ProductIndex::Eln12ZPokrywa].selectorText == "Wskaźnik pomocniczy ELN12 (wraz z pokrywą)");
static_assert(Catalogue[ProductIndex::Eln12DoPokrywy].selectorText ==
              "Wskaźnik pomocniczy ELN12 (do montażu w pokrywie)");

}  // namespace

// The span views the constant table itself, in index order, and stays valid for the whole run.
std::span<const Product> Products() { return Catalogue; }

// The result points into the table: callers do not own it, and must test for null before use.
const Product *FindProduct(int index)
{
    // The index is signed, so both ends need a test: -1 and ProductCount give null, while 0 gives
    // PKZ 2.
    if (index < 0 || index >= ProductCount)
        return nullptr;
    return &Catalogue[index];
}

}  // namespace kwaro
