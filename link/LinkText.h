#pragma once
// Texts inside a link: every byte but letters, digits, "-" and "_" as a
// percent escape of its UTF-8, so that "." and "~", which part the link's
// fields, never stand inside a text.

#include <optional>
#include <string>
#include <string_view>

namespace kwaro {

// `alsoRaw`: bytes a field of its own may hold unescaped, as "." in the
// price list's name, which no "." parts.
std::string EscapedLinkText(std::string_view utf8, std::string_view alsoRaw = {});

// The price list's name keeps its "." ("07.2023"): its field is parted
// from the others by "~" alone.
inline constexpr std::string_view PriceListRawBytes = ".";

enum class LinkTextFault { BadEscape, InvalidUtf8, ControlCharacter };

struct LinkTextReading {
    std::string text;
    std::optional<LinkTextFault> fault;
};

// The text of an escaped field: refused for a "%" without two hex digits,
// any byte an escaped text never holds raw, bytes that are not UTF-8, and
// control characters, which no field of the window holds.
LinkTextReading UnescapedLinkText(std::string_view escaped, std::string_view alsoRaw = {});

}  // namespace kwaro
