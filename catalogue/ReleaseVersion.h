#pragma once
// A release's version and its price list's date, read from text that came
// from elsewhere (the maker's notice of the newest release), so every part is
// checked before it is believed.
//
// A version is 1 to 4 parts of digits separated by dots, each a number
// without leading zeros: "2023.7", "2023.7.1". Versions compare part by part
// as numbers, a missing part counting as 0:
//   2023.7 < 2023.7.1 < 2024.1 < 2024.10,   2023.7 == 2023.7.0
// A price list's date is its month and year as the window's title shows it,
// "07.2023", and its first release is the version year.month: 2023.7.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {

class ReleaseVersion
{
public:
    // Nothing for a text that is no version: "", "2023.", "2023.07", "v2023.7",
    // "2023.7.1.2.3", parts of more than 9 digits.
    static std::optional<ReleaseVersion> Read(std::string_view text);

    std::string Text() const;
    const std::vector<std::uint32_t> &Parts() const { return parts_; }

    friend std::strong_ordering operator<=>(const ReleaseVersion &a, const ReleaseVersion &b);
    friend bool operator==(const ReleaseVersion &a, const ReleaseVersion &b) { return (a <=> b) == 0; }

private:
    std::vector<std::uint32_t> parts_;
};

struct PriceListDate {
    int month = 0;  // 1 to 12
    int year = 0;   // four digits

    // Nothing unless the text is exactly "MM.YYYY" with a month 01 to 12.
    static std::optional<PriceListDate> Read(std::string_view text);

    // "07.2023"
    std::string Text() const;
    // Whether VERSION is a release of this list: 2023.7 and 2023.7.1 are
    // releases of 07.2023; 2023.8 and 2023 are not.
    bool Names(const ReleaseVersion &version) const;
};

}  // namespace kwaro
