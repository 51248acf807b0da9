#include "order/OrderDocument.h"

#include "catalogue/NumberText.h"
#include "catalogue/PriceList.h"
#include "order/DocumentLayout.h"
#include "order/Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kwaro {
namespace {

constexpr std::string_view ManyTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

void AppendTabs(DocumentSink &sink, int count)
{
    sink.append(ManyTabs.substr(0, static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(ManyTabs.size())))));
}

// What the user typed goes out as valid UTF-8, whatever the snapshot holds.
void AppendTyped(DocumentSink &sink, std::string_view text)
{
    if (IsValidUtf8(text))
        sink.append(text);
    else
        sink.append(RepairedUtf8(text));
}

void AppendNumber(DocumentSink &sink, long long number)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    sink.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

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

void AppendPriceColumn(DocumentSink &sink, std::optional<float> amount)
{
    if (amount)
        sink.append(PriceListAmountText(*amount));
    else
        sink.append(MoneySuffix);
}

void AppendMainLine(DocumentSink &sink, int number, const Product *product, const OrderLineSnapshot &line,
                    std::string_view deliveryDate)
{
    const std::string_view name = product ? product->printedName() : std::string_view{};
    const std::optional<float> unitPrice =
        product ? MainLineUnitPrice(line.product, *product, line.ticks) : std::nullopt;

    AppendNumber(sink, number);
    sink.append(DocumentText::AfterLineNumber);
    sink.append(name);
    AppendTabs(sink, TabsAfterName(name));
    AppendNumber(sink, line.quantity);
    sink.append(DocumentText::AfterQuantity);
    AppendPriceColumn(sink, unitPrice);
    sink.append(DocumentText::AfterUnitPrice);
    AppendTyped(sink, line.lineValueText);
    sink.append(DocumentText::AfterLineValue);
    sink.append(deliveryDate);
    sink.endLine();
}

// A ticked priced option: its printed text, then its per-piece amount or the
// on-request marker in the unit price column. An item without a price-list
// entry shows the bare ",00" that a main line without unit price shows.
void AppendOptionLine(DocumentSink &sink, int index, OptionGroupId groupId, int position, const OptionItem &item)
{
    sink.append(DocumentText::SubLineLead);
    sink.append(item.printedText);
    AppendTabs(sink, item.printedTabs);
    const std::optional<Surcharge> surcharge = OptionSurcharge(index, groupId, position);
    if (surcharge && surcharge->onRequest)
        sink.append(FixedText::PriceOnRequest);
    else
        AppendPriceColumn(sink, surcharge ? std::optional<float>(surcharge->amount) : std::nullopt);
    sink.endLine();
}

bool PrintsAsNote(const OptionItem &item) { return item.printedTabs == 0; }

// Priced options of the first group, then of the second, in position order.
void AppendOptionLines(DocumentSink &sink, const Product &product, const OrderLineSnapshot &line)
{
    for (const OptionGroupId groupId : {OptionGroupId::First, OptionGroupId::Second}) {
        const OptionGroup *group = product.group(groupId);
        if (!group)
            continue;
        const GroupTicks &ticks = line.ticks.of(groupId);
        for (int position = 0; position < ReadablePositions(*group); ++position) {
            const OptionItem &item = group->items[static_cast<std::size_t>(position)];
            if (ticks[position] && !PrintsAsNote(item))
                AppendOptionLine(sink, line.product, groupId, position, item);
        }
    }
}

// Every ticked cable length, "+", TAB and its text, nothing after it.
void AppendNoteLines(DocumentSink &sink, const Product &product, const OrderLineSnapshot &line)
{
    const OptionGroup *lengths = product.secondGroup;
    if (!lengths)
        return;
    for (int position = 0; position < ReadablePositions(*lengths); ++position) {
        const OptionItem &item = lengths->items[static_cast<std::size_t>(position)];
        if (line.ticks.second[position] && PrintsAsNote(item)) {
            sink.append(DocumentText::SubLineLead);
            sink.append(item.printedText);
            sink.endLine();
        }
    }
}

void AppendThresholdLine(DocumentSink &sink, int fieldCount, const OrderLineSnapshot &line)
{
    sink.append(DocumentText::SubLineLead);
    for (int field = 0; field < std::min(fieldCount, MaxThresholdFields); ++field) {
        sink.append(DocumentText::ThresholdOpeners[static_cast<std::size_t>(field)]);
        AppendTyped(sink, line.thresholdTexts[static_cast<std::size_t>(field)]);
    }
    sink.append(DocumentText::ThresholdCloser);
    sink.endLine();
}

// The main line, then the option lines of both groups, the cable-length
// notes and the threshold line, as far as the product has them.
void AppendLineBlock(DocumentSink &sink, int number, const OrderLineSnapshot &line, std::string_view deliveryDate)
{
    const Product *product = FindProduct(line.product);
    AppendMainLine(sink, number, product, line, deliveryDate);
    if (!product)
        return;

    AppendOptionLines(sink, *product, line);
    AppendNoteLines(sink, *product, line);
    if (product->thresholdCount > 0)
        AppendThresholdLine(sink, product->thresholdCount, line);
}

class LineCollector : public DocumentSink {
public:
    void append(std::string_view piece) override { current_ += piece; }
    void endLine() override { lines_.push_back(std::move(current_)); current_.clear(); }
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::string current_;
    std::vector<std::string> lines_;
};

}  // namespace

int TabsAfterName(std::string_view printedName)
{
    for (const NameTabBand &band : NameTabBands)
        if (printedName.size() < band.bytesBelow)
            return band.tabs;
    return TabsAfterLongName;
}

void RenderOrderDocument(const OrderSnapshot &order, DocumentSink &sink)
{
    for (const std::string_view line : DocumentText::HeaderLines) {
        sink.append(line);
        sink.endLine();
    }
    // The date goes on every main line; it is made valid once.
    const std::string date =
        IsValidUtf8(order.deliveryDateText) ? order.deliveryDateText : RepairedUtf8(order.deliveryDateText);
    int number = 0;
    for (const OrderLineSnapshot &line : order.lines)
        AppendLineBlock(sink, ++number, line, date);
    for (int k = 0; k < DocumentText::EmptyLinesBeforeTotal; ++k)
        sink.endLine();
    sink.append(DocumentText::TotalLead);
    AppendTyped(sink, order.totalText);
    sink.endLine();
    sink.append(DocumentText::ClosingLine);
    sink.endLine();
}

std::vector<std::string> RenderOrderDocument(const OrderSnapshot &order)
{
    LineCollector collector;
    RenderOrderDocument(order, collector);
    return collector.take();
}

}  // namespace kwaro
