#pragma once
// The fixed catalogue of the 33 products an order line can hold.
//
// Everything else names a product by its catalogue index (0..32, -1 for "no
// product chosen"; catalogue/ProductIndex.h has a name for each) and an option
// by its zero-based position in its group, so these tables are the program's
// shared vocabulary. Texts are UTF-8.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kwaro {

inline constexpr int ProductCount = 33;
inline constexpr int NoProduct = -1;
inline constexpr int MaxOptionItems = 4;
inline constexpr int MaxThresholdFields = 3;

enum class OptionGroupId { First, Second };

// Bit p stands for the item at position p.
using ItemMask = std::uint8_t;

// How the ticks of one group limit which items the user may change next.
// A rule only ever changes enabled flags, never ticks.
enum class RuleKind {
    None,               // single items: plain on/off options
    PairwiseExclusion,  // two items, each disabled while the other is ticked
    FirstTickedChain,   // the first ticked item decides which items to disable
};

struct OptionRule {
    RuleKind kind = RuleKind::None;
    // FirstTickedChain: items disabled when position p is the first ticked one.
    std::array<ItemMask, MaxOptionItems> disabledWhenFirstTicked{};
};

struct OptionItem {
    std::string_view text;         // as the line panel shows it
    std::string_view printedText;  // as the order document prints it
    // TABs between the printed text and the price column of its option line;
    // 0 for the cable lengths, which the document prints as bare notes.
    int printedTabs = 0;
};

struct OptionGroup {
    std::string_view caption;
    std::span<const OptionItem> items;
    OptionRule rule;
    ItemMask setupTicked = 0;    // ticked right after the product is chosen
    ItemMask setupDisabled = 0;  // disabled right after the product is chosen

    int itemCount() const { return static_cast<int>(items.size()); }
};

// The three "Cena na zapytanie" markers beside the rows of a first group.
struct PriceOnRequestMarkers {
    bool top = false;
    bool middle = false;
    bool bottom = false;
};

struct Product {
    std::string_view selectorText;
    // Empty where the order document prints the selector text itself.
    std::string_view orderName;
    const OptionGroup *firstGroup = nullptr;
    const OptionGroup *secondGroup = nullptr;
    int thresholdCount = 0;
    PriceOnRequestMarkers markers;

    // The name the order document prints, trailing blanks included.
    std::string_view printedName() const { return orderName.empty() ? selectorText : orderName; }
    const OptionGroup *group(OptionGroupId id) const { return id == OptionGroupId::First ? firstGroup : secondGroup; }
};

// All products in catalogue (and selector) order.
std::span<const Product> Products();

// The entry of a catalogue index, or nullptr for -1 and any other index
// outside 0..32.
const Product *FindProduct(int index);

// Texts that all products share.
namespace FixedText {
inline constexpr std::string_view OptionsCaption = "Opcje dodatkowe";
inline constexpr std::string_view ThresholdsCaption = "Progi temperatur";
inline constexpr std::string_view OutputTypeCaption = "Rodzaj wyjścia";
inline constexpr std::string_view PowerSupplyCaption = "Rodzaj zasilania";
inline constexpr std::string_view DisplayCaption = "Wyświetlacz";
inline constexpr std::string_view CableLengthCaption = "Długość przewodu";
inline constexpr std::array<std::string_view, MaxThresholdFields> ThresholdLabels = {"Temp. 1 [°C]", "Temp. 2 [°C]",
                                                                                     "Temp. 3 [°C]"};
inline constexpr std::string_view PriceOnRequest = "Cena na zapytanie";
}  // namespace FixedText

}  // namespace kwaro
