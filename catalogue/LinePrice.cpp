#include "catalogue/LinePrice.h"

#include "catalogue/NumberReading.h"
#include "catalogue/NumberText.h"
#include "catalogue/PriceList.h"
#include "catalogue/ProductIndex.h"

namespace kwaro {
namespace {

constexpr auto First = OptionGroupId::First;
constexpr auto Second = OptionGroupId::Second;
using ProductIndex::Pkz18;
using ProductIndex::Pkz24;

int ItemCount(int product, OptionGroupId group)
{
    const OptionGroup *options = FindProduct(product)->group(group);
    return options ? options->itemCount() : 0;
}

double SurchargeAmount(int product, OptionGroupId group, int position)
{
    const auto surcharge = OptionSurcharge(product, group, position);
    return surcharge ? surcharge->amount : 0.0;
}

// Every ticked option of the group adds its surcharge (0 when priced on request).
double SumOfTicked(int product, OptionGroupId group, const LineTicks &ticks)
{
    double sum = 0;
    for (int p = 0; p < ItemCount(product, group); ++p)
        if (ticks.of(group)[p])
            sum += SurchargeAmount(product, group, p);
    return sum;
}

// Positions are read in increasing order and each ticked one replaces the
// amount before it; 0 when nothing is ticked.
template <typename AmountAt>
double LastTickedWins(int product, OptionGroupId group, const LineTicks &ticks, AmountAt amountAt)
{
    double amount = 0;
    for (int p = 0; p < ItemCount(product, group); ++p)
        if (ticks.of(group)[p])
            amount = amountAt(p);
    return amount;
}

// PKZ 24's interface amount in three steps: "Ethernet" alone, else one
// serial interface or "4-20mA", else a serial interface plus "4-20mA".
// "RS-485" + "4-20mA": (a) 0, (b) 99, (c) 99 + 99 = 198.
double Pkz24InterfaceAmount(const GroupTicks &ticks)
{
    const double ethernet = SurchargeAmount(Pkz24, First, 0);
    const double serial = SurchargeAmount(Pkz24, First, 1);
    const double currentLoop = SurchargeAmount(Pkz24, First, 3);
    const bool anySerial = ticks[1] || ticks[2];
    double amount = ticks[0] ? ethernet : 0;
    if (anySerial || ticks[3])
        amount = anySerial ? serial : currentLoop;
    if (anySerial && ticks[3])
        amount = serial + currentLoop;
    return amount;
}

}  // namespace

double UnitAmount(int product, const LineTicks &ticks)
{
    if (!FindProduct(product))
        return 0;
    if (IsSoldByCableLength(product))
        return LastTickedWins(product, Second, ticks,
                              [&](int p) { return static_cast<double>(CableLengthPrice(product, p).value_or(0)); });

    const double base = UnitPrice(product).value_or(0);
    const double display = SumOfTicked(product, Second, ticks);
    if (product == Pkz18)
        return base + LastTickedWins(product, First, ticks, [&](int p) { return SurchargeAmount(product, First, p); }) +
               display;
    if (product == Pkz24)
        return base + Pkz24InterfaceAmount(ticks.first) + display;
    return base + SumOfTicked(product, First, ticks) + display;
}

LinePriceOutcome LinePriceText(int product, const LineTicks &ticks, std::string_view quantityText,
                               const NumberFormat &format)
{
    if (!FindProduct(product))
        return {};
    const double unitAmount = UnitAmount(product, ticks);
    const auto quantity = ReadFloat(quantityText, format);
    if (!quantity)
        return {std::nullopt, InvalidFloatMessage(quantityText)};
    // Formed in double, rounded once to a 32-bit float (to nearest, ties to even).
    const auto value = static_cast<float>(*quantity * unitAmount);
    return {GeneralNumberText(value, format) + std::string(MoneySuffix), std::nullopt};
}

}  // namespace kwaro
