#pragma once
// The upper half of Windows-1250 as Windows itself maps it, for the tests to
// hold the program's encoder against, whichever converter the system lends
// it (ICU, or Windows' own).

#include "order/Windows1250.h"

#include <cstdint>
#include <optional>

namespace kwaro::testsupport {

// The byte of a character of the code page, or empty for one it lacks.
inline std::optional<std::uint8_t> Windows1250Byte(char32_t character)
{
    if (character < 0x80)
        return static_cast<std::uint8_t>(character);
    for (std::size_t i = 0; i < kwaro::Windows1250UpperHalf.size(); ++i)
        if (kwaro::Windows1250UpperHalf[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

}  // namespace kwaro::testsupport
