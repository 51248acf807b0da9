#pragma once
// The order form of the web page: the whole order and what each of the
// user's actions does to it, by the same rules as the window's order lines
// and total. The page only shows what this holds and passes the user's
// actions on; every price, rule and text comes from the core.

#include "catalogue/Catalogue.h"
#include "catalogue/NumberReading.h"
#include "catalogue/OptionRules.h"
#include "order/DocumentEncoding.h"
#include "order/OrderSnapshot.h"
#include "web/DeliveryDateField.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro::web {

// One option group of a line as the page shows it.
struct GroupView {
    bool visible = false;
    std::string caption;
    GroupState state;  // the ticks and enabled flags of its items
};

// One order line: the product (NoProduct for none), its option groups, the
// threshold fields and price-on-request markers shown, and its texts.
struct LineState {
    int product = NoProduct;
    std::string optionsCaption;
    std::array<GroupView, 2> groups;
    int thresholdsShown = 0;
    std::array<bool, 3> markers{};
    std::array<std::string, MaxThresholdFields> thresholdTexts;
    int quantity = 1;
    std::string quantityText = "1";
    std::string priceText = "0,00";
    std::optional<FixedAmount> priceAmount = 0;
};

class OrderEditor
{
public:
    OrderEditor();

    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Line 1 is the first; the number must be within 1..lineCount().
    const LineState &line(int number) const;
    const std::string &totalText() const { return totalText_; }
    const DeliveryDateField &deliveryDate() const { return deliveryDate_; }
    DeliveryDateField &deliveryDate() { return deliveryDate_; }

    // "+": a fresh line at the end. "-": the last line goes, unless it is
    // the only one; the total is then the sum of the lines that are left.
    void addLine();
    bool removeLastLine();

    // A choice in the product selector, also of the product the line has:
    // the options are reset, then set up for the product, and the line priced.
    void chooseProduct(int lineNumber, int product);

    // A click on an option item: its tick flips (a disabled item ignores the
    // click), the group's rule sets the enabled flags, and the line is priced.
    void clickOption(int lineNumber, OptionGroupId group, int position);

    // The quantity as typed. A whole number from 1 to 100 (blanks around it
    // ignored) prices the line; anything else is refused with a message and
    // leaves the line as it was.
    std::optional<std::string> typeQuantity(int lineNumber, std::string_view text);

    void typeThreshold(int lineNumber, int field, std::string_view text);
    // The total field can be typed over, as in the window; the document
    // prints what it holds, until a line's price changes.
    void typeTotal(std::string_view text) { totalText_ = text; }
    // The delivery date typed key by key into its box from the start, as
    // after Home in the window's field (DeliveryDateField).
    void typeDeliveryDate(std::string_view text);

    OrderSnapshot snapshot() const;
    // The document's lines (UTF-8, without line ends) and its file's bytes.
    std::vector<std::string> documentLines() const;
    std::string documentBytes(const DocumentEncoding &encoding) const;

private:
    LineState &at(int lineNumber);
    void priceLine(LineState &line);
    void recalculateTotal();

    std::vector<LineState> lines_;
    std::string totalText_ = "0,00";
    DeliveryDateField deliveryDate_;
};

// The message beside a quantity that is refused.
std::string QuantityRefusedMessage();

}  // namespace kwaro::web
