#pragma once
// The layout of the order document, written once for two outputs: the UTF-8
// lines RenderOrderDocument hands to a DocumentSink, and the encoded
// bytes of the file (EncodedOrderDocument). Every run of a line that depends
// on the catalogue alone is a fragment (FragmentSlots.h). The UTF-8 output
// renders a fragment on the spot; the file's output copies its bytes from a
// table encoded once, so a long order costs little more than copying bytes.
// What each output must offer is spelled out by the two concepts below.

#include "catalogue/Catalogue.h"
#include "catalogue/NumberText.h"
#include "catalogue/PriceList.h"
#include "order/DocumentLayout.h"
#include "order/FragmentSlots.h"
#include "order/OrderSnapshot.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kwaro::rendering {

// Where a fragment is rendered to: the program's own texts, valid UTF-8.
template <class Out>
concept TextOutput = requires(Out &out, std::string_view utf8)
{
    out.text(utf8);
};

// Where the whole document is rendered to.
template <class Out>
concept DocumentOutput = TextOutput<Out> && requires(Out &out, std::string_view text, long long number,
                                                     const FragmentKey &key, const typename Out::Prepared &ready)
{
    // A text the user typed, perhaps not valid UTF-8.
    out.typed(text);
    out.number(number);
    // RenderFragment(key, out), or the fragment's bytes from a table.
    out.fragment(key);
    // A text of the program and a typed text after it that go on every main
    // line (the date column), made ready once and then written as they are.
    {
        out.prepare(text, text)
        } -> std::convertible_to<typename Out::Prepared>;
    out.prepared(ready);
    out.endLine();
};

inline constexpr std::string_view ManyTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

inline std::string_view Tabs(int count)
{
    return ManyTabs.substr(0, static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(ManyTabs.size()))));
}

// TABs after a printed product name of this text (its UTF-8 bytes count).
inline int TabsAfterName(std::string_view printedName)
{
    for (const NameTabBand &band : NameTabBands)
        if (printedName.size() < band.bytesBelow)
            return band.tabs;
    return TabsAfterLongName;
}

// Positions of a group that the product really has; ticks beyond them are
// never read.
inline int ReadablePositions(const OptionGroup &group) { return std::min(group.itemCount(), MaxOptionItems); }

inline const OptionItem *ItemAt(const OptionGroup *group, int position)
{
    if (!group || position < 0 || position >= ReadablePositions(*group))
        return nullptr;
    return &group->items[static_cast<std::size_t>(position)];
}

// Cable lengths print as bare notes, without TABs or a price.
inline bool PrintsAsNote(const OptionItem &item) { return item.printedTabs == 0; }

// The unit price column of a main line. A product sold by cable length is
// priced by its ticked length (the longest one if several are ticked) and
// has no unit price while none is.
inline int PriceVariant(int index, const Product &product, const LineTicks &ticks)
{
    if (!IsSoldByCableLength(index))
        return OwnUnitPriceVariant;
    if (!product.secondGroup)
        return NoUnitPriceVariant;
    for (int position = ReadablePositions(*product.secondGroup) - 1; position >= 0; --position)
        if (ticks.second[position])
            return CableLengthVariant(position);
    return NoUnitPriceVariant;
}

template <TextOutput Out>
void RenderPriceColumnAmount(Out &out, std::optional<float> amount)
{
    if (amount)
        out.text(PriceListAmountText(*amount));
    else
        out.text(MoneySuffix);
}

template <TextOutput Out>
void RenderPriceColumn(Out &out, int index, int variant)
{
    std::optional<float> amount;
    if (variant == OwnUnitPriceVariant)
        amount = UnitPrice(index);
    else if (variant >= CableLengthVariant(0))
        amount = CableLengthPrice(index, variant - CableLengthVariant(0));
    out.text(DocumentText::AfterQuantity);
    RenderPriceColumnAmount(out, amount);
    out.text(DocumentText::AfterUnitPrice);
}

// A ticked priced option: its printed text, then its per-piece amount or the
// on-request marker in the unit price column. An item without a price-list
// entry shows the bare ",00" that a main line without unit price shows.
template <TextOutput Out>
void RenderOptionLine(Out &out, int index, OptionGroupId groupId, int position, const OptionItem &item)
{
    out.text(DocumentText::SubLineLead);
    out.text(item.printedText);
    out.text(Tabs(item.printedTabs));
    const std::optional<Surcharge> surcharge = OptionSurcharge(index, groupId, position);
    if (surcharge && surcharge->onRequest)
        out.text(FixedText::PriceOnRequest);
    else
        RenderPriceColumnAmount(out, surcharge ? std::optional<float>(surcharge->amount) : std::nullopt);
}

template <TextOutput Out>
void RenderThresholdPiece(Out &out, int variant)
{
    if (variant == ThresholdLeadVariant)
        out.text(DocumentText::SubLineLead);
    if (variant < MaxThresholdFields)
        out.text(DocumentText::ThresholdOpeners[static_cast<std::size_t>(variant)]);
    else
        out.text(DocumentText::ThresholdCloser);
}

// The text of a fragment. A key of an option or note the product does not
// have renders nothing; no order asks for one.
template <TextOutput Out>
void RenderFragment(const FragmentKey &key, Out &out)
{
    const Product *product = FindProduct(key.product);
    switch (key.kind) {
    case FragmentKind::NameColumn: {
        const std::string_view name = product ? product->printedName() : std::string_view{};
        out.text(DocumentText::AfterLineNumber);
        out.text(name);
        out.text(Tabs(TabsAfterName(name)));
        return;
    }
    case FragmentKind::PriceColumn:
        RenderPriceColumn(out, key.product, product ? key.variant : NoUnitPriceVariant);
        return;
    case FragmentKind::OptionLine: {
        const OptionGroupId groupId = key.variant < MaxOptionItems ? OptionGroupId::First : OptionGroupId::Second;
        const int position = key.variant % MaxOptionItems;
        const OptionItem *item = product ? ItemAt(product->group(groupId), position) : nullptr;
        if (item && !PrintsAsNote(*item))
            RenderOptionLine(out, key.product, groupId, position, *item);
        return;
    }
    case FragmentKind::NoteLine: {
        const OptionItem *item = product ? ItemAt(product->secondGroup, key.variant) : nullptr;
        if (item && PrintsAsNote(*item)) {
            out.text(DocumentText::SubLineLead);
            out.text(item->printedText);
        }
        return;
    }
    case FragmentKind::ThresholdPiece:
        RenderThresholdPiece(out, key.variant);
        return;
    }
}

template <DocumentOutput Out>
void RenderMainLine(Out &out, int number, int index, const Product *product, const OrderLineSnapshot &line,
                    const typename Out::Prepared &dateColumn)
{
    out.number(number);
    out.fragment({FragmentKind::NameColumn, index, 0});
    out.number(line.quantity);
    out.fragment(
        {FragmentKind::PriceColumn, index, product ? PriceVariant(index, *product, line.ticks) : NoUnitPriceVariant});
    out.typed(line.lineValueText);
    out.prepared(dateColumn);
    out.endLine();
}

// Priced options of the first group, then of the second, in position order;
// then every ticked cable length.
template <DocumentOutput Out>
void RenderOptionLines(Out &out, int index, const Product &product, const LineTicks &ticks)
{
    for (const OptionGroupId groupId : {OptionGroupId::First, OptionGroupId::Second}) {
        const OptionGroup *group = product.group(groupId);
        if (!group)
            continue;
        const GroupTicks &groupTicks = ticks.of(groupId);
        for (int position = 0; position < ReadablePositions(*group); ++position) {
            if (groupTicks[position] && !PrintsAsNote(group->items[static_cast<std::size_t>(position)])) {
                out.fragment({FragmentKind::OptionLine, index, OptionVariant(groupId, position)});
                out.endLine();
            }
        }
    }
    const OptionGroup *lengths = product.secondGroup;
    if (!lengths)
        return;
    for (int position = 0; position < ReadablePositions(*lengths); ++position) {
        if (ticks.second[position] && PrintsAsNote(lengths->items[static_cast<std::size_t>(position)])) {
            out.fragment({FragmentKind::NoteLine, index, position});
            out.endLine();
        }
    }
}

template <DocumentOutput Out>
void RenderThresholdLine(Out &out, int fieldCount, const OrderLineSnapshot &line)
{
    const int fields = std::min(fieldCount, MaxThresholdFields);
    for (int field = 0; field < fields; ++field) {
        out.fragment({FragmentKind::ThresholdPiece, NoProduct, field});
        out.typed(line.thresholdTexts[static_cast<std::size_t>(field)]);
    }
    out.fragment({FragmentKind::ThresholdPiece, NoProduct, ThresholdCloserVariant});
    out.endLine();
}

// The main line, then the option lines of both groups, the cable-length
// notes and the threshold line, as far as the product has them.
template <DocumentOutput Out>
void RenderLineBlock(Out &out, int number, const OrderLineSnapshot &line, const typename Out::Prepared &dateColumn)
{
    const Product *product = FindProduct(line.product);
    const int index = product ? line.product : NoProduct;
    RenderMainLine(out, number, index, product, line, dateColumn);
    if (!product)
        return;
    RenderOptionLines(out, index, *product, line.ticks);
    if (product->thresholdCount > 0)
        RenderThresholdLine(out, product->thresholdCount, line);
}

template <DocumentOutput Out>
void RenderDocument(const OrderSnapshot &order, Out &out)
{
    for (const std::string_view line : DocumentText::HeaderLines) {
        out.text(line);
        out.endLine();
    }
    const typename Out::Prepared dateColumn = out.prepare(DocumentText::AfterLineValue, order.deliveryDateText);
    int number = 0;
    for (const OrderLineSnapshot &line : order.lines)
        RenderLineBlock(out, ++number, line, dateColumn);
    for (int k = 0; k < DocumentText::EmptyLinesBeforeTotal; ++k)
        out.endLine();
    out.text(DocumentText::TotalLead);
    out.typed(order.totalText);
    out.endLine();
    out.text(DocumentText::ClosingLine);
    out.endLine();
}

}  // namespace kwaro::rendering
