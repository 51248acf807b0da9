/*
 * Builds long orders by cycling through the catalogue. Each line takes its ticks from the
 * product's option groups, then its price from those ticks and the quantity. The total is summed
 * from the finished price texts, so the lines have to be complete first.
 */
#include "bench/BenchOrders.h"

#include "catalogue/OptionRules.h"
#include "catalogue/OrderTotal.h"

#include <string_view>

namespace kwaro::bench {
namespace {

constexpr std::array<std::string_view, MaxThresholdFields> Thresholds = {"80", "100", "120"};

// A null group gives no ticks at all.
GroupTicks TicksOf(const OptionGroup *group)
{
    GroupTicks ticks{};
    if (!group)
        return ticks;
    const GroupState state = SetupState(*group);
    bool any = false;
    // The assignment stands left of ||, so every tick is copied even once any is true.
    for (int p = 0; p < state.count; ++p)
        any = (ticks[p] = state.ticked[p]) || any;
    if (!any && group->itemCount() > 0)
        ticks[0] = true;  // the first item of each group is allowed by every rule
    return ticks;
}

// The index counts from 0: with 33 products, index 34 gives product 1 and quantity 1 + 34 % 5 = 5.
OrderLineSnapshot Line(int index)
{
    const Product &product = Products()[static_cast<std::size_t>(index % ProductCount)];
    OrderLineSnapshot line;
    line.product = index % ProductCount;
    line.productText = std::string(product.selectorText);
    line.ticks = {TicksOf(product.firstGroup), TicksOf(product.secondGroup)};
    for (int field = 0; field < product.thresholdCount; ++field)
        line.thresholdTexts[static_cast<std::size_t>(field)] = std::string(Thresholds[static_cast<std::size_t>(field)]);
    line.quantity = 1 + index % 5;
    const LinePriceOutcome price =
        LinePriceText(line.product, line.ticks, std::to_string(line.quantity), NumberFormat::Polish());
    line.lineValueText = price.priceText.value_or("0,00");
    return line;
}

}  // namespace

OrderSnapshot LongOrder(int lines)
{
    OrderSnapshot order;
    for (int k = 0; k < lines; ++k)
        order.lines.push_back(Line(k));
    order.deliveryDateText = "15.09.2023";
    const std::vector<std::string> texts = LineValueTexts(order);
    // The views point into texts, which must stay alive and unchanged until the sum is done.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    order.totalText = SumPriceTexts(views, NumberFormat::Polish()).fieldText(NumberFormat::Polish()).value_or("0,00");
    return order;
}

std::vector<std::string> LineValueTexts(const OrderSnapshot &order)
{
    std::vector<std::string> texts;
    texts.reserve(order.lines.size());
    for (const OrderLineSnapshot &line : order.lines)
        texts.push_back(line.lineValueText);
    return texts;
}

}  // namespace kwaro::bench
