#pragma once
// The net value of one order line: quantity x (unit price + surcharges of the
// ticked options), or quantity x the price of the ticked cable length.

#include "catalogue/Catalogue.h"
#include "catalogue/NumberFormat.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kwaro {

using GroupTicks = std::array<bool, MaxOptionItems>;

struct LineTicks {
    GroupTicks first{};
    GroupTicks second{};

    const GroupTicks &of(OptionGroupId id) const { return id == OptionGroupId::First ? first : second; }
};

struct LinePriceOutcome {
    // The price field's new text; empty when the field is to stay as it is.
    std::optional<std::string> priceText;
    // Set when the quantity text was rejected; the field stays as it is.
    std::optional<std::string> error;
};

// The per-piece amount of a line, as a sum of price-list entries.
double UnitAmount(int product, const LineTicks &ticks);

// One price computation: no change for no product (-1), the money text of
// quantity x unit amount otherwise, or the rejection of the quantity text.
LinePriceOutcome LinePriceText(int product, const LineTicks &ticks, std::string_view quantityText,
                               const NumberFormat &format);

}  // namespace kwaro
