#include "catalogue/NumberText.h"

#include "catalogue/ScientificDigits.h"

#include <cmath>
#include <cstdint>

namespace kwaro {
namespace {

constexpr int SignificantDigits = 11;
constexpr int FirstExponentAbove = 11;  // 1E11 and up in exponent form
constexpr int LastExponentBelow = -5;   // below 1E-5 in exponent form

// Text of zeros alone becomes empty, which callers take as the sign to omit the separator.
void StripTrailingZeros(std::string &digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

}  // namespace

std::string GeneralNumberText(float value, const NumberFormat &format)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "+Inf";
    if (value == 0)
        return "0";

    // Rounded to 11 significant digits from the float's exact value, half to
    // even: 269.73f is 269.730010986328125, which gives "26973001099", 2.
    ScientificDigits scientific = RoundedScientificDigits(value, SignificantDigits);
    std::string &digits = scientific.digits;
    const int exponent = scientific.exponent;

    std::string text = value < 0 ? "-" : "";
    if (exponent >= FirstExponentAbove || exponent < LastExponentBelow) {
        std::string fraction = digits.substr(1);
        StripTrailingZeros(fraction);
        text += digits[0];
        if (!fraction.empty())
            text += format.decimalSeparator + fraction;
        text += "E" + std::to_string(exponent);
        return text;
    }
    if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        std::string fraction = digits.substr(wholeDigits);
        StripTrailingZeros(fraction);
        text += digits.substr(0, wholeDigits);
        if (!fraction.empty())
            text += format.decimalSeparator + fraction;
        return text;
    }
    StripTrailingZeros(digits);
    text += "0" + format.decimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return text;
}

std::string FixedAmountText(FixedAmount amount, const NumberFormat &format)
{
    // Through the unsigned magnitude, so the most negative amount works too.
    const bool negative = amount < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    constexpr auto Scale = static_cast<std::uint64_t>(FixedAmountScale);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / Scale);
    if (const std::uint64_t rest = magnitude % Scale; rest != 0) {
        std::string fraction = std::to_string(rest);
        // Restores the leading zeros: 10500 leaves 500, padded to "0500" and stripped to "05",
        // giving "1,05".
        fraction.insert(0, 4 - fraction.size(), '0');
        StripTrailingZeros(fraction);
        text += format.decimalSeparator + fraction;
    }
    return text;
}

std::string PriceListAmountText(float amount)
{
    // The cast cuts off any fraction, so this suits whole amounts only.
    return std::to_string(static_cast<long long>(amount)) + std::string(MoneySuffix);
}

}  // namespace kwaro
