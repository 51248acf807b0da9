/*
 * Turns dotted version numbers and month-and-year dates into numbers and back, and matches one
 * against the other. Both Read functions build a local value and return it only once the whole
 * text has passed, so a half-read one never gets out. Names compares numbers, not texts, so the
 * month "07" matches the version part 7.
 */
#include "catalogue/ReleaseVersion.h"

#include <algorithm>
#include <cstdio>

namespace kwaro {
namespace {

constexpr std::size_t MostParts = 4;
constexpr std::size_t MostDigits = 9;  // every part fits 32 bits

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number of 1 to MostDigits digits, "0" or without a leading zero.
std::optional<std::uint32_t> ReadPart(std::string_view digits)
{
    if (digits.empty() || digits.size() > MostDigits || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    return value;
}

}  // namespace

std::optional<ReleaseVersion> ReleaseVersion::Read(std::string_view text)
{
    ReleaseVersion version;
    while (true) {
        const std::size_t dot = text.find('.');
        // On the last part dot is npos and substr takes all that is left. A trailing or doubled
        // dot leaves an empty part, which ReadPart refuses.
        const std::optional<std::uint32_t> part = ReadPart(text.substr(0, dot));
        // Tested before the push, so a fourth part is kept and a fifth fails the whole text.
        if (!part || version.parts_.size() == MostParts)
            return std::nullopt;
        version.parts_.push_back(*part);
        if (dot == std::string_view::npos)
            return version;
        text.remove_prefix(dot + 1);
    }
}

std::string ReleaseVersion::Text() const
{
    std::string text;
    for (std::uint32_t part : parts_) {
        if (!text.empty())
            text += '.';
        text += std::to_string(part);
    }
    return text;
}

std::strong_ordering operator<=>(const ReleaseVersion &a, const ReleaseVersion &b)
{
    const std::size_t parts = std::max(a.parts_.size(), b.parts_.size());
    // The first differing part decides: 2024.10 is above 2024.2 because 10 > 2. Padding with 0
    // makes 2023.7 and 2023.7.0 equal although their Text() differs.
    for (std::size_t i = 0; i < parts; ++i) {
        const std::uint32_t left = i < a.parts_.size() ? a.parts_[i] : 0;
        const std::uint32_t right = i < b.parts_.size() ? b.parts_[i] : 0;
        if (left != right)
            return left <=> right;
    }
    return std::strong_ordering::equal;
}

std::optional<PriceListDate> PriceListDate::Read(std::string_view text)
{
    // The length comes first because the fixed positions after it need all 7 characters.
    if (text.size() != 7 || text[2] != '.' || !std::all_of(text.begin(), text.begin() + 2, IsDigit) ||
        !std::all_of(text.begin() + 3, text.end(), IsDigit))
        return std::nullopt;
    const PriceListDate date{(text[0] - '0') * 10 + (text[1] - '0'),
                             ((text[3] - '0') * 10 + (text[4] - '0')) * 100 + (text[5] - '0') * 10 + (text[6] - '0')};
    // The year test refuses leading zeros such as "07.0999".
    if (date.month < 1 || date.month > 12 || date.year < 1000)
        return std::nullopt;
    return date;
}

std::string PriceListDate::Text() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%04d", month, year);
    return text;
}

bool PriceListDate::Names(const ReleaseVersion &version) const
{
    const std::vector<std::uint32_t> &parts = version.Parts();
    // The size test guards both indexes and also turns away four-part versions such as 2023.7.1.2.
    return parts.size() >= 2 && parts.size() <= 3 && parts[0] == static_cast<std::uint32_t>(year) &&
           parts[1] == static_cast<std::uint32_t>(month);
}

}  // namespace kwaro
