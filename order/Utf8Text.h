#pragma once
// Typed texts reach the document as UTF-8. A text that is not valid UTF-8 is
// repaired before it is printed: every maximal ill-formed part becomes one
// U+FFFD, which the code page lacks and so prints as one "?". The window's
// own texts are always valid; only a snapshot made elsewhere can hold such
// bytes.

#include <string>
#include <string_view>

namespace kwaro {

bool IsValidUtf8(std::string_view text);

// The text itself when it is valid; otherwise a copy with U+FFFD in place of
// each ill-formed part: "a\xE2\x82" gives "a\uFFFD", "\xC0\xAF" two of them.
std::string RepairedUtf8(std::string_view text);

}  // namespace kwaro
