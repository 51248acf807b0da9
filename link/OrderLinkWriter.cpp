#include "link/OrderLink.h"

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberText.h"
#include "catalogue/OrderTotal.h"
#include "catalogue/WindowTexts.h"
#include "link/LinkProductKeys.h"
#include "link/LinkText.h"

namespace kwaro {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

int Mask(const std::array<bool, MaxOptionItems> &flags, int count, bool wanted)
{
    int mask = 0;
    for (int p = 0; p < count; ++p)
        if (flags[static_cast<std::size_t>(p)] == wanted)
            mask |= 1 << p;
    return mask;
}

GroupState SetUpGroup(int product, OptionGroupId id)
{
    const Product *entry = FindProduct(product);
    const OptionGroup *group = entry ? entry->group(id) : nullptr;
    return group ? SetupState(*group) : GroupState{};
}

bool AsSetUp(const LinkedLine &line)
{
    return line.groups[0] == SetUpGroup(line.product, OptionGroupId::First) &&
           line.groups[1] == SetUpGroup(line.product, OptionGroupId::Second);
}

void AppendOptions(std::string &out, const LinkedLine &line)
{
    if (AsSetUp(line))
        return;
    for (const GroupState &group : line.groups) {
        out += HexDigits[Mask(group.ticked, group.count, true)];
        out += HexDigits[Mask(group.enabled, group.count, false)];
    }
}

void AppendLine(std::string &out, const LinkedLine &line)
{
    out += LinkProductKey(line.product);
    // Parts after the last one with something in it are left out.
    std::array<std::string, 2 + MaxThresholdFields> parts;
    AppendOptions(parts[0], line);
    if (line.quantity != 1)
        parts[1] = std::to_string(line.quantity);
    for (std::size_t k = 0; k < MaxThresholdFields; ++k)
        parts[2 + k] = EscapedLinkText(line.thresholdTexts[k]);
    std::size_t used = parts.size();
    while (used > 0 && parts[used - 1].empty())
        --used;
    for (std::size_t k = 0; k < used; ++k) {
        out += '.';
        out += parts[k];
    }
}

std::string DatePlaces(std::string_view dateText)
{
    std::string places;
    bool anyDigit = false;
    for (std::size_t i = 0; i < dateText.size(); ++i) {
        if (i == 2 || i == 5)
            continue;
        const char c = dateText[i];
        anyDigit = anyDigit || (c >= '0' && c <= '9');
        places += (c >= '0' && c <= '9') ? c : '_';
    }
    return anyDigit ? places : std::string();
}

// The total the window shows after the lines' prices were written: their
// sum once a price has changed, the starting "0,00" before.
std::string TotalOfLines(const std::vector<OrderLineSnapshot> &lines)
{
    std::vector<std::optional<FixedAmount>> amounts;
    for (const OrderLineSnapshot &line : lines)
        amounts.push_back(ReadAmount(line.lineValueText, NumberFormat::Polish()));
    const ReadTotalRun run = SumReadAmounts(amounts);
    return FixedAmountText(run.total, NumberFormat::Polish()) + std::string(MoneySuffix);
}

}  // namespace

LinkedOrder LinkedOrderOf(const OrderSnapshot &snapshot, std::span<const std::array<GroupState, 2>> groupStates,
                          std::string_view priceList)
{
    LinkedOrder order;
    order.priceList = priceList;
    for (std::size_t i = 0; i < snapshot.lines.size(); ++i) {
        const OrderLineSnapshot &from = snapshot.lines[i];
        LinkedLine line;
        line.product = FindProduct(from.product) ? from.product : NoProduct;
        if (i < groupStates.size())
            line.groups = groupStates[i];
        const Product *product = FindProduct(line.product);
        const int shown = product ? product->thresholdCount : 0;
        for (int k = 0; k < shown; ++k)
            line.thresholdTexts[static_cast<std::size_t>(k)] = from.thresholdTexts[static_cast<std::size_t>(k)];
        line.quantity = from.quantity;
        order.lines.push_back(std::move(line));
    }
    order.deliveryDateText = snapshot.deliveryDateText;
    if (snapshot.totalText != SnapshotOfLinkedOrder(order).totalText)
        order.typedTotal = snapshot.totalText;
    return order;
}

std::string OrderLinkFragment(const LinkedOrder &order)
{
    std::string out(OrderLinkVersionMark);
    out += '~';
    out += EscapedLinkText(order.priceList, PriceListRawBytes);
    out += '~';
    out += DatePlaces(order.deliveryDateText);
    out += '~';
    if (order.typedTotal) {
        out += '_';
        out += EscapedLinkText(*order.typedTotal);
    }
    for (const LinkedLine &line : order.lines) {
        out += '~';
        AppendLine(out, line);
    }
    return out;
}

std::string OrderLinkAddress(std::string_view pageAddress, const LinkedOrder &order)
{
    const std::size_t hash = pageAddress.find('#');
    std::string address(pageAddress.substr(0, hash));
    address += '#';
    address += OrderLinkFragment(order);
    return address;
}

OrderSnapshot SnapshotOfLinkedOrder(const LinkedOrder &order)
{
    OrderSnapshot snapshot;
    bool priceChanged = false;
    for (const LinkedLine &line : order.lines) {
        OrderLineSnapshot copy;
        copy.product = line.product;
        copy.lineValueText = WindowText::StartingPrice;
        if (const Product *product = FindProduct(line.product)) {
            copy.productText = product->selectorText;
            const LinePriceOutcome price = LinePriceText(line.product, {line.groups[0].ticked, line.groups[1].ticked},
                                                         std::to_string(line.quantity), NumberFormat::Polish());
            if (price.priceText) {
                priceChanged = priceChanged || *price.priceText != copy.lineValueText;
                copy.lineValueText = *price.priceText;
            }
        }
        copy.ticks = {line.groups[0].ticked, line.groups[1].ticked};
        copy.thresholdTexts = line.thresholdTexts;
        copy.quantity = line.quantity;
        snapshot.lines.push_back(std::move(copy));
    }
    snapshot.deliveryDateText = order.deliveryDateText;
    if (order.typedTotal)
        snapshot.totalText = *order.typedTotal;
    else
        snapshot.totalText = priceChanged ? TotalOfLines(snapshot.lines) : std::string(WindowText::StartingPrice);
    return snapshot;
}

}  // namespace kwaro
