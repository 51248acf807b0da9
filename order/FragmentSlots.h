#pragma once
// The fragments of the order document and their places in one flat table.
// A fragment is a run of a line that depends on the catalogue alone: a name
// with the TABs after it, a unit price column, a whole option line. Its key
// names the kind, the product and which one of the product's runs it is.

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"

#include <cstdint>

namespace kwaro::rendering {

enum class FragmentKind : std::uint8_t {
    NameColumn,      // TAB, the printed name, the TABs up to the quantity
    PriceColumn,     // TAB, the unit price or a bare ",00", TABs to the value
    OptionLine,      // "+", TAB, printed text, TABs, amount or on-request text
    NoteLine,        // "+", TAB, a cable length
    ThresholdPiece,  // the texts around the typed thresholds
};
inline constexpr int FragmentKindCount = 5;

// Variants of a price column: no unit price (a bare ",00"), the product's own
// unit price, or the price of the cable length at position k.
inline constexpr int NoUnitPriceVariant = 0;
inline constexpr int OwnUnitPriceVariant = 1;
inline constexpr int CableLengthVariant(int position) { return 2 + position; }
// Option lines: the first group's positions, then the second group's.
inline constexpr int OptionVariant(OptionGroupId group, int position)
{
    return (group == OptionGroupId::First ? 0 : MaxOptionItems) + position;
}
// Threshold pieces: the lead with "(T1=", the openers of T2 and T3, the closer.
inline constexpr int ThresholdLeadVariant = 0;
inline constexpr int ThresholdCloserVariant = MaxThresholdFields;

inline constexpr int VariantsPerKind = 2 * MaxOptionItems;
static_assert(CableLengthVariant(MaxOptionItems - 1) < VariantsPerKind);
static_assert(ThresholdCloserVariant < VariantsPerKind);

struct FragmentKey {
    FragmentKind kind;
    int product;  // catalogue index, NoProduct for none
    int variant;

    friend constexpr bool operator==(const FragmentKey &, const FragmentKey &) = default;
};

// Every key has one slot in a flat table: products -1..32, then kind, then
// variant. Most slots of the table stay empty: a product has only a few.
inline constexpr int FragmentSlotCount = (ProductCount + 1) * FragmentKindCount * VariantsPerKind;

inline constexpr int FragmentSlot(const FragmentKey &key)
{
    return ((key.product + 1) * FragmentKindCount + static_cast<int>(key.kind)) * VariantsPerKind + key.variant;
}

inline constexpr FragmentKey FragmentOfSlot(int slot)
{
    return {static_cast<FragmentKind>(slot / VariantsPerKind % FragmentKindCount),
            slot / (VariantsPerKind * FragmentKindCount) - 1, slot % VariantsPerKind};
}

// "DMV 6a" on a line of "PKZ 6" (index 2), the second group's item 0:
// variant 4 + 0, slot ((2 + 1) x 5 + 2) x 8 + 4 = 140, and back.
static_assert(FragmentSlot({FragmentKind::OptionLine, ProductIndex::Pkz6, OptionVariant(OptionGroupId::Second, 0)}) ==
              140);
static_assert(FragmentOfSlot(140) == FragmentKey{FragmentKind::OptionLine, ProductIndex::Pkz6, 4});
// No product owns the first slots; the last product the last ones.
static_assert(FragmentOfSlot(0) == FragmentKey{FragmentKind::NameColumn, NoProduct, 0});
static_assert(FragmentSlot({FragmentKind::ThresholdPiece, ProductCount - 1, VariantsPerKind - 1}) ==
              FragmentSlotCount - 1);

}  // namespace kwaro::rendering
