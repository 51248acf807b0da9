#include "web/OrderEditor.h"

#include "catalogue/LinePrice.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/NumberText.h"
#include "catalogue/OrderTotal.h"
#include "catalogue/WindowTexts.h"
#include "order/EncodedOrderDocument.h"
#include "order/OrderDocument.h"

#include <stdexcept>

namespace kwaro::web {
namespace {

constexpr std::size_t GroupSlot(OptionGroupId group) { return group == OptionGroupId::First ? 0 : 1; }

// The reset that runs before every set-up: no groups, the default captions,
// no threshold fields and no markers. Threshold texts, quantity and price
// stay, as in the window.
void ResetOptions(LineState &line)
{
    line.optionsCaption = FixedText::OptionsCaption;
    line.groups[0] = {false, std::string(FixedText::OutputTypeCaption), {}};
    line.groups[1] = {false, std::string(FixedText::DisplayCaption), {}};
    line.thresholdsShown = 0;
    line.markers = {};
}

void SetUpOptions(LineState &line, const Product &product)
{
    for (const OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second})
        if (const OptionGroup *group = product.group(id))
            line.groups[GroupSlot(id)] = {true, std::string(group->caption), SetupState(*group)};
    if (product.thresholdCount > 0)
        line.optionsCaption = FixedText::ThresholdsCaption;
    line.thresholdsShown = product.thresholdCount;
    line.markers = {product.markers.top, product.markers.middle, product.markers.bottom};
}

LineTicks TicksOf(const LineState &line) { return {line.groups[0].state.ticked, line.groups[1].state.ticked}; }

std::optional<int> ReadQuantity(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < Quantity::Minimum || value > Quantity::Maximum)
        return std::nullopt;
    return value;
}

}  // namespace

OrderEditor::OrderEditor() { addLine(); }

const LineState &OrderEditor::line(int number) const
{
    if (number < 1 || number > lineCount())
        throw std::out_of_range("no such order line");
    return lines_[static_cast<std::size_t>(number - 1)];
}

LineState &OrderEditor::at(int number) { return const_cast<LineState &>(line(number)); }

void OrderEditor::addLine()
{
    LineState fresh;
    ResetOptions(fresh);
    lines_.push_back(std::move(fresh));
}

bool OrderEditor::removeLastLine()
{
    if (lines_.size() <= 1)
        return false;
    lines_.pop_back();
    recalculateTotal();
    return true;
}

void OrderEditor::chooseProduct(int lineNumber, int product)
{
    LineState &line = at(lineNumber);
    const Product *entry = FindProduct(product);
    if (!entry)
        throw std::out_of_range("no such product");
    line.product = product;
    ResetOptions(line);
    SetUpOptions(line, *entry);
    priceLine(line);
}

void OrderEditor::clickOption(int lineNumber, OptionGroupId group, int position)
{
    LineState &line = at(lineNumber);
    GroupState &state = line.groups[GroupSlot(group)].state;
    if (!line.groups[GroupSlot(group)].visible || position < 0 || position >= state.count ||
        !state.enabled[static_cast<std::size_t>(position)])
        return;
    state.ticked[static_cast<std::size_t>(position)] = !state.ticked[static_cast<std::size_t>(position)];
    ApplyOptionRule(line.product, group, state);
    priceLine(line);
}

std::optional<std::string> OrderEditor::typeQuantity(int lineNumber, std::string_view text)
{
    LineState &line = at(lineNumber);
    const std::optional<int> quantity = ReadQuantity(text);
    if (!quantity)
        return QuantityRefusedMessage();
    line.quantity = *quantity;
    line.quantityText = std::to_string(*quantity);
    priceLine(line);
    return std::nullopt;
}

void OrderEditor::typeThreshold(int lineNumber, int field, std::string_view text)
{
    if (field < 1 || field > MaxThresholdFields)
        throw std::out_of_range("no such threshold field");
    at(lineNumber).thresholdTexts[static_cast<std::size_t>(field - 1)] = text;
}

void OrderEditor::typeDeliveryDate(std::string_view text)
{
    int caret = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // One key is one character, however many bytes it takes.
        std::size_t length = 1;
        while (k + length < text.size() && (static_cast<unsigned char>(text[k + length]) & 0xC0) == 0x80)
            ++length;
        caret = deliveryDate_.insert(caret, caret, text.substr(k, length)).caret;
        k += length - 1;
    }
}

// As the window's line: no product leaves the price as it is; an equal
// price text is no change, and only a change recomputes the total.
void OrderEditor::priceLine(LineState &line)
{
    const LinePriceOutcome outcome =
        LinePriceText(line.product, TicksOf(line), line.quantityText, NumberFormat::Polish());
    if (!outcome.priceText || *outcome.priceText == line.priceText)
        return;
    line.priceText = *outcome.priceText;
    line.priceAmount = ReadAmount(line.priceText, NumberFormat::Polish());
    recalculateTotal();
}

void OrderEditor::recalculateTotal()
{
    std::vector<std::optional<FixedAmount>> amounts;
    for (const LineState &line : lines_)
        amounts.push_back(line.priceAmount);
    const ReadTotalRun run = SumReadAmounts(amounts);
    if (run.linesRead > 0)
        totalText_ = FixedAmountText(run.total, NumberFormat::Polish()) + std::string(MoneySuffix);
}

OrderSnapshot OrderEditor::snapshot() const
{
    OrderSnapshot order;
    for (const LineState &line : lines_) {
        OrderLineSnapshot copy;
        copy.product = line.product;
        if (const Product *product = FindProduct(line.product))
            copy.productText = product->selectorText;
        copy.ticks = TicksOf(line);
        copy.thresholdTexts = line.thresholdTexts;
        copy.quantity = line.quantity;
        copy.lineValueText = line.priceText;
        order.lines.push_back(std::move(copy));
    }
    order.deliveryDateText = deliveryDate_.documentText();
    order.totalText = totalText_;
    return order;
}

std::vector<std::string> OrderEditor::documentLines() const { return RenderOrderDocument(snapshot()); }

std::string OrderEditor::documentBytes(const DocumentEncoding &encoding) const
{
    const DocumentEncoder encoder(encoding);
    return std::string(EncodedOrderDocument(snapshot(), encoder).view());
}

std::string QuantityRefusedMessage()
{
    return "Ilość sztuk to liczba całkowita od " + std::to_string(Quantity::Minimum) + " do " +
           std::to_string(Quantity::Maximum) + ".";
}

}  // namespace kwaro::web
