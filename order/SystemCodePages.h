#pragma once
// The system's own knowledge of single-byte code pages: which character each
// byte of a page stands for, and which page the system's programs write in.
// One implementation per kind of system: Qt's converters (ICU) where the
// system has no code page of its own, as on Linux; the converter of Windows
// itself, which is all a Qt for Windows without ICU has.

#include <array>
#include <optional>
#include <string>

namespace kwaro::SystemCodePages {

// The upper half of a single-byte code page: the character of byte 0x80 + i
// at i, or 0 where the byte stands for no character that encodes back to it.
using UpperHalf = std::array<char16_t, 128>;

// The upper half of the code page `name` ("windows-1250"); empty where the
// system has no converter for it.
std::optional<UpperHalf> ReadUpperHalf(const std::string &name);

// The name of the code page Notepad and every other ANSI program of the
// system read ("windows-1250" on a Polish Windows); empty where the system
// has none, or where it is set to UTF-8.
std::optional<std::string> AnsiCodePage();

}  // namespace kwaro::SystemCodePages
