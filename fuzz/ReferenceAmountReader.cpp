#include "ReferenceAmountReader.h"

#include <algorithm>
#include <string>

namespace kwaro::fuzz {
namespace {

using Magnitude = unsigned __int128;

constexpr std::size_t LongestReadableText = 255;  // characters
constexpr int AmountDecimals = 4;                 // ten-thousandths
// A magnitude of 20 or more whole digits is beyond every 64-bit amount.
constexpr long long MostWholeDigits = 19;
// Exponents saturate here: far past the point where every non-zero mantissa
// either overflows or rounds to zero, so the cap never changes a result.
constexpr long long ExponentSaturation = 10'000'000;

// Characters of a UTF-8 text; a malformed byte counts as a character of its
// own. A readable text is ASCII apart from one decimal separator, so the way
// malformed bytes are counted never decides a reading.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if ((lead & 0xE0u) == 0xC0u)
            length = 2;
        else if ((lead & 0xF0u) == 0xE0u)
            length = 3;
        else if ((lead & 0xF8u) == 0xF0u)
            length = 4;
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0u) == 0x80u)
            ++taken;
        i += taken == length ? length : 1;
    }
    return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Pieces {
    bool negative = false;
    std::string whole;     // digits before the point
    std::string fraction;  // digits after it
    long long exponent = 0;
};

// Blanks, a sign, digits, a point and digits (one digit at least), then an
// exponent, and nothing after: the shape every readable text has.
std::optional<Pieces> Split(const std::string &text)
{
    Pieces pieces;
    std::size_t i = 0;
    const auto more = [&] { return i < text.size(); };
    while (more() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (more() && (text[i] == '+' || text[i] == '-'))
        pieces.negative = text[i++] == '-';
    while (more() && IsDigit(text[i]))
        pieces.whole += text[i++];
    if (more() && text[i] == '.') {
        ++i;
        while (more() && IsDigit(text[i]))
            pieces.fraction += text[i++];
    }
    if (pieces.whole.empty() && pieces.fraction.empty())
        return std::nullopt;
    if (more() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (more() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (!more() || !IsDigit(text[i]))
            return std::nullopt;
        while (more() && IsDigit(text[i])) {
            pieces.exponent = std::min(pieces.exponent * 10 + (text[i++] - '0'), ExponentSaturation);
        }
        if (negativeExponent)
            pieces.exponent = -pieces.exponent;
    }
    if (more())
        return std::nullopt;
    return pieces;
}

// The value in ten-thousandths, rounded half to even, as a magnitude; empty
// when it needs more than 19 whole digits. Worked: "0,00025" has the digits
// "000025" with the point after 1 + 4 = 5 of them, so 2.5 ten-thousandths,
// which rounds to the even 2.
std::optional<Magnitude> TenThousandths(const Pieces &pieces)
{
    std::string digits = pieces.whole + pieces.fraction;
    long long point = static_cast<long long>(pieces.whole.size()) + pieces.exponent + AmountDecimals;
    while (!digits.empty() && digits.front() == '0') {
        digits.erase(0, 1);
        --point;
    }
    if (digits.empty())
        return Magnitude{0};
    if (point > MostWholeDigits)
        return std::nullopt;
    if (point < 0)  // below a tenth of a ten-thousandth
        return Magnitude{0};

    const auto length = static_cast<long long>(digits.size());
    Magnitude magnitude = 0;
    for (long long k = 0; k < point; ++k)
        magnitude = magnitude * 10 + static_cast<unsigned>(k < length ? digits[static_cast<std::size_t>(k)] - '0' : 0);
    if (point >= length)
        return magnitude;

    const std::string dropped = digits.substr(static_cast<std::size_t>(point));
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    const bool odd = (magnitude % 2) == 1;
    if (dropped[0] > '5' || (dropped[0] == '5' && (restNonZero || odd)))
        ++magnitude;
    return magnitude;
}

}  // namespace

std::optional<std::int64_t> ReferenceReadAmount(std::string_view text, const ReferenceFormat &format)
{
    const std::string_view decimal = format.decimalSeparator;
    const std::string_view thousands = format.thousandsSeparator;
    if (!thousands.empty() && thousands != decimal && text.find(thousands) != std::string_view::npos)
        return std::nullopt;
    if (decimal != "." && text.find('.') != std::string_view::npos)
        return std::nullopt;
    if (CharacterCount(text) > LongestReadableText)
        return std::nullopt;

    std::string normal(text);
    if (const auto at = normal.find(decimal); !decimal.empty() && at != std::string::npos)
        normal.replace(at, decimal.size(), ".");
    const auto pieces = Split(normal);
    if (!pieces)
        return std::nullopt;
    const auto magnitude = TenThousandths(*pieces);
    if (!magnitude)
        return std::nullopt;

    const Magnitude largestPositive = (Magnitude{1} << 63) - 1;
    if (*magnitude > (pieces->negative ? largestPositive + 1 : largestPositive))
        return std::nullopt;
    const auto signedValue = static_cast<__int128>(*magnitude);
    return static_cast<std::int64_t>(pieces->negative ? -signedValue : signedValue);
}

}  // namespace kwaro::fuzz
