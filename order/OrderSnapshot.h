#pragma once
// The order as it stands when the user asks for the document: copied out of
// the windows once, so that rendering and writing never touch a widget.

#include "catalogue/Catalogue.h"
#include "catalogue/LinePrice.h"

#include <array>
#include <string>
#include <vector>

namespace kwaro {

struct OrderLineSnapshot {
    int product = NoProduct;  // catalogue index, NoProduct for none
    // The selector's text. The document prints the catalogue's printed name,
    // which for products without an order name of their own is this text.
    std::string productText;
    LineTicks ticks;  // only the positions the product has are read
    // Only the fields the product shows are printed; the others are ignored.
    std::array<std::string, MaxThresholdFields> thresholdTexts;
    int quantity = 1;
    std::string lineValueText;  // copied as the price field holds it
};

struct OrderSnapshot {
    std::vector<OrderLineSnapshot> lines;  // line 1 first
    std::string deliveryDateText;          // unvalidated, printed as typed
    std::string totalText;                 // copied as the total field holds it
};

}  // namespace kwaro
