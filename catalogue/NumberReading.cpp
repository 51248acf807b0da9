#include "catalogue/NumberReading.h"

#include "catalogue/NearestDouble.h"

#include <cstdint>
#include <limits>

namespace kwaro {
namespace {

// A decimal number split into its digits and a power of ten:
// "-12,5E3" is negative, digits "125", scale 2 (125 x 10^2 = 12500).
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0;
};

constexpr std::int64_t ExponentCap = 1'000'000'000;  // far beyond any double or amount

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t Utf8Length(std::string_view text)
{
    std::size_t length = 0;
    for (unsigned char c : text)
        length += (c & 0xC0u) != 0x80u;
    return length;
}

// The checks every number text goes through: a thousands separator anywhere
// or a "." beside another decimal separator rejects it; the first decimal
// separator becomes the decimal point.
std::optional<std::string> WithDecimalPoint(std::string_view text, const NumberFormat &format)
{
    const std::string_view decimal = format.decimalSeparator;
    const std::string_view thousands = format.thousandsSeparator;
    if (!thousands.empty() && thousands != decimal && text.find(thousands) != std::string_view::npos)
        return std::nullopt;
    if (decimal != "." && text.find('.') != std::string_view::npos)
        return std::nullopt;
    std::string result(text);
    if (!decimal.empty()) {
        if (const auto at = result.find(decimal); at != std::string::npos)
            result.replace(at, decimal.size(), ".");
    }
    return result;
}

// Blanks, sign, digits, optional point and digits (one digit at least), an
// optional exponent, and nothing after.
std::optional<Decimal> ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    Decimal number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number.negative = text[i++] == '-';
    std::int64_t fractionDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
        number.digits.push_back(text[i++]);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number.digits.push_back(text[i++]);
            ++fractionDigits;
        }
    }
    if (number.digits.empty())
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i]))
            return std::nullopt;
        while (i < text.size() && IsDigit(text[i])) {
            if (exponent < ExponentCap)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    number.scale = exponent - fractionDigits;
    return number;
}

// digits x 10^shift as an unsigned magnitude, rounded half to even, or empty
// when it exceeds `limit`. With shift -4, "00015" (0.00015 x 10^4 = 1.5)
// rounds to 2 and "00025" (2.5) to 2.
std::optional<std::uint64_t> ShiftAndRound(const std::string &digits, std::int64_t shift, std::uint64_t limit)
{
    if (digits.find_first_not_of('0') == std::string::npos)
        return 0;
    const auto length = static_cast<std::int64_t>(digits.size());
    const std::int64_t wholeDigits = length + shift;
    std::uint64_t value = 0;
    for (std::int64_t k = 0; k < wholeDigits; ++k) {
        const auto digit = static_cast<std::uint64_t>(k < length ? digits[static_cast<std::size_t>(k)] - '0' : 0);
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // Below a tenth of the last place (nothing whole, first dropped digit an
    // implied 0) rounds down, like nothing dropped at all.
    if (wholeDigits < 0 || wholeDigits >= length)
        return value;
    const auto firstDropped = static_cast<std::size_t>(wholeDigits);
    const int first = digits[firstDropped] - '0';
    const bool restNonZero = digits.find_first_not_of('0', firstDropped + 1) != std::string::npos;
    const bool roundUp = first > 5 || (first == 5 && (restNonZero || (value & 1u)));
    if (roundUp) {
        if (value >= limit)
            return std::nullopt;
        ++value;
    }
    return value;
}

}  // namespace

std::string InvalidFloatMessage(std::string_view text)
{
    std::string message = "\"";
    message += text;
    message += "\" is an invalid float";
    return message;
}

std::optional<double> ReadFloat(std::string_view text, const NumberFormat &format)
{
    auto withPoint = WithDecimalPoint(text, format);
    if (!withPoint)
        return std::nullopt;
    std::string_view trimmed = *withPoint;
    while (!trimmed.empty() && IsBlank(trimmed.back()))
        trimmed.remove_suffix(1);
    const auto number = ParseDecimal(trimmed);
    if (!number)
        return std::nullopt;

    // Too small for a double reads as zero; too large is no number.
    const std::optional<double> value = NearestDouble(number->digits, number->scale);
    if (!value)
        return std::nullopt;
    return number->negative ? -*value : *value;
}

std::optional<FixedAmount> ReadAmount(std::string_view text, const NumberFormat &format)
{
    constexpr std::size_t MaxLength = 255;
    if (Utf8Length(text) > MaxLength)
        return std::nullopt;
    const auto withPoint = WithDecimalPoint(text, format);
    if (!withPoint)
        return std::nullopt;
    const auto number = ParseDecimal(*withPoint);
    if (!number)
        return std::nullopt;

    constexpr auto MaxPositive = static_cast<std::uint64_t>(std::numeric_limits<FixedAmount>::max());
    const std::uint64_t limit = number->negative ? MaxPositive + 1 : MaxPositive;
    constexpr std::int64_t ScaleDigits = 4;  // ten-thousandths
    const std::int64_t shift = number->scale + ScaleDigits;
    const auto magnitude = ShiftAndRound(number->digits, shift, limit);
    if (!magnitude)
        return std::nullopt;
    if (number->negative)
        return static_cast<FixedAmount>(0 - *magnitude);
    return static_cast<FixedAmount>(*magnitude);
}

}  // namespace kwaro
