// Code pages from the converter of Windows itself. Qt for Windows, built
// without ICU, knows no code page by name.

#include "order/SystemCodePages.h"

#include <windows.h>

#include <charconv>
#include <string_view>

namespace kwaro::SystemCodePages {

namespace {

constexpr std::string_view WindowsPrefix = "windows-";

// "windows-1250" is code page 1250; 0 for a name of no Windows code page.
UINT CodePageNumber(std::string_view name)
{
    if (name.substr(0, WindowsPrefix.size()) != WindowsPrefix)
        return 0;
    const std::string_view digits = name.substr(WindowsPrefix.size());
    UINT number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The ANSI pages: Windows-1250 to 1258, and Thai.
bool IsSingleByteAnsiPage(UINT codePage) { return (codePage >= 1250 && codePage <= 1258) || codePage == 874; }

}  // namespace

std::optional<UpperHalf> ReadUpperHalf(const std::string &name)
{
    const UINT codePage = CodePageNumber(name);
    if (!IsSingleByteAnsiPage(codePage) || !IsValidCodePage(codePage))
        return std::nullopt;
    UpperHalf half{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char single = static_cast<char>(byte);
        wchar_t decoded = 0;
        if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &single, 1, &decoded, 1) != 1)
            continue;
        if (decoded < 0x80)
            continue;
        // No "best fit": "ś" must not come back from Windows-1252 as "s",
        // so a character counts only where it gives its very byte back.
        char encoded = 0;
        BOOL lost = FALSE;
        if (WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &decoded, 1, &encoded, 1, nullptr, &lost) == 1 &&
            !lost && encoded == single)
            half[static_cast<std::size_t>(byte - 0x80)] = static_cast<char16_t>(decoded);
    }
    return half;
}

std::optional<std::string> AnsiCodePage()
{
    // A system set to UTF-8 (65001) has no single-byte page: UTF-8 it is.
    const UINT codePage = GetACP();
    if (!IsSingleByteAnsiPage(codePage))
        return std::nullopt;
    return std::string(WindowsPrefix) + std::to_string(codePage);
}

}  // namespace kwaro::SystemCodePages
