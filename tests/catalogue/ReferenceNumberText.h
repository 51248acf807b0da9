#pragma once
// The general number text as the standard library gives it, the oracle the
// program's own formatter is held to: the digits from
// std::to_chars(double, std::chars_format::scientific, count - 1), laid out
// by the same rules as GeneralNumberText. Header only, so the WebAssembly
// build of the tests checks against its own standard library too.

#include "catalogue/NumberFormat.h"
#include "catalogue/ScientificDigits.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kwaro::reference {

inline ScientificDigits ToCharsScientificDigits(float value, int count)
{
    char buffer[64];
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1).ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = scientific.find('e');
    ScientificDigits result;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            result.digits.push_back(c);
    const std::string_view exponent = scientific.substr(e + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+'), exponent.data() + exponent.size(), result.exponent);
    return result;
}

inline std::string GeneralNumberText(float value, const NumberFormat &format)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "+Inf";
    if (value == 0)
        return "0";

    const auto stripTrailingZeros = [](std::string &digits) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    };
    const ScientificDigits scientific = ToCharsScientificDigits(value, 11);
    std::string digits = scientific.digits;
    const int exponent = scientific.exponent;

    std::string text = value < 0 ? "-" : "";
    if (exponent >= 11 || exponent < -5) {
        std::string fraction = digits.substr(1);
        stripTrailingZeros(fraction);
        text += digits[0];
        if (!fraction.empty())
            text += format.decimalSeparator + fraction;
        text += "E" + std::to_string(exponent);
        return text;
    }
    if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        std::string fraction = digits.substr(wholeDigits);
        stripTrailingZeros(fraction);
        text += digits.substr(0, wholeDigits);
        if (!fraction.empty())
            text += format.decimalSeparator + fraction;
        return text;
    }
    stripTrailingZeros(digits);
    text += "0" + format.decimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return text;
}

}  // namespace kwaro::reference
