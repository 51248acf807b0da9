// The line price core: any catalogue index, any ticks, any quantity text.
//
// Input: first byte the catalogue index (below 0xC0: -1 to 34, so mostly
// real products; from 0xC0 on: the byte as a signed number, so far outside
// too), second byte the ticks (low four bits the first group, high four the
// second), the rest the quantity text as the spin box would hold it.

#include "FuzzCheck.h"

#include "catalogue/Catalogue.h"
#include "catalogue/LinePrice.h"
#include "catalogue/NumberReading.h"
#include "catalogue/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kwaro::fuzz::PrintEscaped;

namespace {

int ProductFrom(std::uint8_t byte)
{
    if (byte < 0xC0)
        return byte % 36 - 1;
    return static_cast<std::int8_t>(byte);
}

kwaro::GroupTicks TicksFrom(unsigned bits)
{
    kwaro::GroupTicks ticks{};
    for (int p = 0; p < kwaro::MaxOptionItems; ++p)
        ticks[static_cast<std::size_t>(p)] = (bits >> p) & 1u;
    return ticks;
}

// The same ticks without those at positions the product does not have.
kwaro::LineTicks OnlyExistingPositions(const kwaro::Product &product, kwaro::LineTicks ticks)
{
    for (const auto id : {kwaro::OptionGroupId::First, kwaro::OptionGroupId::Second}) {
        const kwaro::OptionGroup *group = product.group(id);
        const int count = group ? group->itemCount() : 0;
        auto &groupTicks = id == kwaro::OptionGroupId::First ? ticks.first : ticks.second;
        for (int p = count; p < kwaro::MaxOptionItems; ++p)
            groupTicks[static_cast<std::size_t>(p)] = false;
    }
    return ticks;
}

void PrintCase(int product, const kwaro::LineTicks &ticks, std::string_view quantity)
{
    std::fprintf(stderr, "  product %d, ticks %d%d%d%d/%d%d%d%d\n", product, ticks.first[0], ticks.first[1],
                 ticks.first[2], ticks.first[3], ticks.second[0], ticks.second[1], ticks.second[2], ticks.second[3]);
    PrintEscaped("quantity", quantity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int product = ProductFrom(data[0]);
    const kwaro::LineTicks ticks{TicksFrom(data[1] & 0x0Fu), TicksFrom(data[1] >> 4)};
    const std::string_view quantityText(reinterpret_cast<const char *>(data + 2), size - 2);
    const kwaro::NumberFormat format = kwaro::NumberFormat::Polish();
    const auto show = [&] { PrintCase(product, ticks, quantityText); };

    const kwaro::LinePriceOutcome outcome = kwaro::LinePriceText(product, ticks, quantityText, format);
    const kwaro::Product *entry = kwaro::FindProduct(product);

    // No product: the price field stays as it is, whatever the quantity.
    if (!entry) {
        FUZZ_CHECK(!outcome.priceText && !outcome.error, show());
        return 0;
    }

    const auto quantity = kwaro::ReadFloat(quantityText, format);
    FUZZ_CHECK(outcome.error.has_value() != outcome.priceText.has_value(), show());
    FUZZ_CHECK(outcome.error.has_value() == !quantity.has_value(), show());
    if (outcome.error) {
        const std::string expected = "\"" + std::string(quantityText) + "\" is an invalid float";
        FUZZ_CHECK(*outcome.error == expected, (show(), PrintEscaped("message", *outcome.error)));
        return 0;
    }

    // Ticks at positions the product lacks are never read.
    const double unit = kwaro::UnitAmount(product, ticks);
    FUZZ_CHECK(unit == kwaro::UnitAmount(product, OnlyExistingPositions(*entry, ticks)), show());
    FUZZ_CHECK(unit == std::floor(unit), show());

    const std::string &text = *outcome.priceText;
    const std::string_view suffix = kwaro::MoneySuffix;
    FUZZ_CHECK(text.size() > suffix.size() && std::string_view(text).substr(text.size() - suffix.size()) == suffix,
               (show(), PrintEscaped("price", text)));
    const std::string number = text.substr(0, text.size() - suffix.size());
    const auto value = static_cast<float>(*quantity * unit);

    if (std::isinf(value)) {
        FUZZ_CHECK(number == (value > 0 ? "+Inf" : "-Inf"), (show(), PrintEscaped("price", text)));
        FUZZ_CHECK(!kwaro::ReadAmount(text, format), (show(), PrintEscaped("price", text)));
        return 0;
    }

    // The number text has digits enough to give back the very float.
    const auto readBack = kwaro::ReadFloat(number, format);
    FUZZ_CHECK(readBack && static_cast<float>(*readBack) == value,
               (show(), PrintEscaped("price", text), std::fprintf(stderr, "  value %.9g\n", value)));

    // The total reads a price text exactly when it is a whole value written
    // without exponent, and then reads that very value: 12,5,00 and 1,5E11,00
    // are no amounts.
    const bool plainWhole = value == std::floor(value) && std::fabs(value) < 1e11f;
    const auto amount = kwaro::ReadAmount(text, format);
    FUZZ_CHECK(amount.has_value() == plainWhole, (show(), PrintEscaped("price", text)));
    if (amount)
        FUZZ_CHECK(*amount == static_cast<kwaro::FixedAmount>(value) * kwaro::FixedAmountScale,
                   (show(), PrintEscaped("price", text)));
    return 0;
}
