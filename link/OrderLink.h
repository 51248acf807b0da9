#pragma once
// An order as a link: the web page's address with the whole order in its
// fragment, so that a browser never sends the order to any server. The
// program and the page write and read it here, and both open a link by
// replaying the user's own actions through their own code: choose the
// product, click the options in an order the window allows, type the
// thresholds, the quantity, the date and, where it was typed over, the
// total. A link that would need anything the window refuses is refused.
//
// The fragment, only characters a URL carries unescaped ("~" between
// fields, "." between the parts of a line, texts percent-encoded):
//
//   k1~PRICELIST~DATE~TOTAL~LINE~LINE...
//   LINE = PRODUCT.OPTIONS.QUANTITY.TEMP1.TEMP2.TEMP3   (trailing empties left out)
//
// PRICELIST keeps its "." unescaped. PRODUCT is the product's link key (LinkProductKeys.h), empty for none;
// OPTIONS four hex digits, ticks and disabled items of the first group, then
// of the second, by position, empty while both are as set up; QUANTITY
// empty for 1; DATE the eight digit places of the date field, "_" for a
// blank, empty when nothing is typed; TOTAL empty unless typed over, then
// "_" and the text.

#include "catalogue/Catalogue.h"
#include "catalogue/OptionRules.h"
#include "order/OrderSnapshot.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {

// Beyond this a text is no link of ours, whatever it holds.
inline constexpr std::size_t MaxOrderLinkBytes = 64 * 1024;

// The mark the fragment starts with; a later program still reads "k1".
inline constexpr std::string_view OrderLinkVersionMark = "k1";

struct OptionClick {
    OptionGroupId group = OptionGroupId::First;
    int position = 0;

    friend bool operator==(const OptionClick &, const OptionClick &) = default;
};

struct LinkedLine {
    int product = NoProduct;
    // The ticks and enabled flags of the first and the second group, as the
    // line's option groups hold them (count 0 for a group it has not).
    std::array<GroupState, 2> groups{};
    // Only the fields the product shows; the others are empty.
    std::array<std::string, MaxThresholdFields> thresholdTexts;
    int quantity = 1;

    friend bool operator==(const LinkedLine &, const LinkedLine &) = default;
};

struct LinkedOrder {
    std::string priceList;  // the price list the order was composed with
    std::vector<LinkedLine> lines;
    std::string deliveryDateText;           // the date field's ten places
    std::optional<std::string> typedTotal;  // set when the total was typed over

    friend bool operator==(const LinkedOrder &, const LinkedOrder &) = default;
};

// The order as a window or the page holds it: its snapshot and, line by
// line, both option groups' states. The hidden threshold fields are left
// out (the document ignores them), and the total counts as typed over only
// where it differs from the one the lines give.
LinkedOrder LinkedOrderOf(const OrderSnapshot &snapshot, std::span<const std::array<GroupState, 2>> groupStates,
                          std::string_view priceList);

// The fragment, without "#".
std::string OrderLinkFragment(const LinkedOrder &order);
// `pageAddress` with its own fragment, if any, replaced by the order's.
std::string OrderLinkAddress(std::string_view pageAddress, const LinkedOrder &order);

// One step of opening a link, in the order the steps are to be taken. Line
// numbers start at 1; line 1 is the one a fresh order has, each later line
// comes with an AddLine before its first step.
struct LinkAction {
    enum class Kind { AddLine, ChooseProduct, ClickOption, TypeThreshold, TypeQuantity, TypeDeliveryDate, TypeTotal };

    Kind kind = Kind::AddLine;
    int line = 0;  // the line the step is on; 0 for the date and the total
    int product = NoProduct;
    OptionClick click;
    int field = 0;  // threshold field 1..3
    int quantity = 1;
    std::string text;  // a threshold, the date or the total
};

struct OrderLinkReading {
    std::optional<LinkedOrder> order;  // empty when the link is refused
    std::vector<LinkAction> actions;   // the steps that open it on a fresh order
    std::string refusal;               // why it was refused, for the user
    std::string notice;                // set for a link of another price list
};

// Reads a whole address, a fragment with "#" or one without. Refused, with
// a message for the user: anything longer than MaxOrderLinkBytes, no mark,
// a mark of a later version, a damaged or cut fragment, a product the
// catalogue has not, a tick or a disabled item on a position the group has
// not or in a state no clicks reach, thresholds the product does not show,
// a quantity outside 1..100, texts of invalid escapes, UTF-8 or control
// characters, and a date that is not the date field's.
OrderLinkReading ReadOrderLink(std::string_view link, std::string_view todaysPriceList);

// The snapshot the window holds after the steps of `order`: each line's
// selector text and price as its product, options and quantity give them,
// the total the lines give, or the typed one.
OrderSnapshot SnapshotOfLinkedOrder(const LinkedOrder &order);

// The clicks that take a group from its set-up state to `target`, as few
// as there can be; empty when no clicks reach it.
std::optional<std::vector<int>> ClicksReaching(int product, OptionGroupId group, const GroupState &target);

}  // namespace kwaro
