#include "order/OrderDocument.h"

#include "catalogue/NumberText.h"
#include "catalogue/PriceList.h"
#include "order/DocumentLayout.h"

#include <algorithm>
#include <optional>

namespace kwaro {
namespace {

std::string Tabs(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), '\t'); }

// Positions of a group that the product really has; ticks beyond them are
// never read.
int ReadablePositions(const OptionGroup &group) { return std::min(group.itemCount(), MaxOptionItems); }

// The unit price column of a main line. A product sold by cable length is
// priced by its ticked length (the longest one if several are ticked) and
// has no unit price while none is.
std::optional<float> MainLineUnitPrice(int index, const Product &product, const LineTicks &ticks)
{
    if (!IsSoldByCableLength(index))
        return UnitPrice(index);
    if (!product.secondGroup)
        return std::nullopt;
    for (int position = ReadablePositions(*product.secondGroup) - 1; position >= 0; --position)
        if (ticks.second[position])
            return CableLengthPrice(index, position);
    return std::nullopt;
}

std::string PriceColumnText(std::optional<float> amount)
{
    return amount ? PriceListAmountText(*amount) : std::string(MoneySuffix);
}

std::string MainLine(int number, const Product *product, const OrderLineSnapshot &line,
                     const std::string &deliveryDate)
{
    const std::string_view name = product ? product->printedName() : std::string_view{};
    const std::optional<float> unitPrice =
        product ? MainLineUnitPrice(line.product, *product, line.ticks) : std::nullopt;

    std::string text = std::to_string(number);
    text += DocumentText::AfterLineNumber;
    text += name;
    text += Tabs(TabsAfterName(name));
    text += std::to_string(line.quantity);
    text += DocumentText::AfterQuantity;
    text += PriceColumnText(unitPrice);
    text += DocumentText::AfterUnitPrice;
    text += line.lineValueText;
    text += DocumentText::AfterLineValue;
    text += deliveryDate;
    return text;
}

// A ticked priced option: its printed text, then its per-piece amount or the
// on-request marker in the unit price column. An item without a price-list
// entry shows the bare ",00" that a main line without unit price shows.
std::string OptionLine(int index, OptionGroupId groupId, int position, const OptionItem &item)
{
    std::string text(DocumentText::SubLineLead);
    text += item.printedText;
    text += Tabs(item.printedTabs);
    const std::optional<Surcharge> surcharge = OptionSurcharge(index, groupId, position);
    if (surcharge && surcharge->onRequest)
        text += FixedText::PriceOnRequest;
    else
        text += PriceColumnText(surcharge ? std::optional<float>(surcharge->amount) : std::nullopt);
    return text;
}

bool PrintsAsNote(const OptionItem &item) { return item.printedTabs == 0; }

// Priced options of the first group, then of the second, in position order.
void AppendOptionLines(std::vector<std::string> &lines, const Product &product, const OrderLineSnapshot &line)
{
    for (const OptionGroupId groupId : {OptionGroupId::First, OptionGroupId::Second}) {
        const OptionGroup *group = product.group(groupId);
        if (!group)
            continue;
        const GroupTicks &ticks = line.ticks.of(groupId);
        for (int position = 0; position < ReadablePositions(*group); ++position) {
            const OptionItem &item = group->items[static_cast<std::size_t>(position)];
            if (ticks[position] && !PrintsAsNote(item))
                lines.push_back(OptionLine(line.product, groupId, position, item));
        }
    }
}

// Every ticked cable length, "+", TAB and its text, nothing after it.
void AppendNoteLines(std::vector<std::string> &lines, const Product &product, const OrderLineSnapshot &line)
{
    const OptionGroup *lengths = product.secondGroup;
    if (!lengths)
        return;
    for (int position = 0; position < ReadablePositions(*lengths); ++position) {
        const OptionItem &item = lengths->items[static_cast<std::size_t>(position)];
        if (line.ticks.second[position] && PrintsAsNote(item))
            lines.push_back(std::string(DocumentText::SubLineLead) + std::string(item.printedText));
    }
}

std::string ThresholdLine(int fieldCount, const OrderLineSnapshot &line)
{
    std::string text(DocumentText::SubLineLead);
    for (int field = 0; field < std::min(fieldCount, MaxThresholdFields); ++field) {
        text += DocumentText::ThresholdOpeners[static_cast<std::size_t>(field)];
        text += line.thresholdTexts[static_cast<std::size_t>(field)];
    }
    text += DocumentText::ThresholdCloser;
    return text;
}

// The main line, then the option lines of both groups, the cable-length
// notes and the threshold line, as far as the product has them.
void AppendLineBlock(std::vector<std::string> &lines, int number, const OrderLineSnapshot &line,
                     const std::string &deliveryDate)
{
    const Product *product = FindProduct(line.product);
    lines.push_back(MainLine(number, product, line, deliveryDate));
    if (!product)
        return;

    AppendOptionLines(lines, *product, line);
    AppendNoteLines(lines, *product, line);
    if (product->thresholdCount > 0)
        lines.push_back(ThresholdLine(product->thresholdCount, line));
}

}  // namespace

int TabsAfterName(std::string_view printedName)
{
    for (const NameTabBand &band : NameTabBands)
        if (printedName.size() < band.bytesBelow)
            return band.tabs;
    return TabsAfterLongName;
}

std::vector<std::string> RenderOrderDocument(const OrderSnapshot &order)
{
    std::vector<std::string> lines(DocumentText::HeaderLines.begin(), DocumentText::HeaderLines.end());
    int number = 0;
    for (const OrderLineSnapshot &line : order.lines)
        AppendLineBlock(lines, ++number, line, order.deliveryDateText);
    lines.insert(lines.end(), DocumentText::EmptyLinesBeforeTotal, std::string());
    lines.push_back(std::string(DocumentText::TotalLead) + order.totalText);
    lines.emplace_back(DocumentText::ClosingLine);
    return lines;
}

}  // namespace kwaro
