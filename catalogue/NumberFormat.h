#pragma once
// The number format that price texts are read and written in.

#include <string>

namespace kwaro {

struct NumberFormat {
    std::string decimalSeparator;    // UTF-8, one character
    std::string thousandsSeparator;  // UTF-8, one character

    // The program's one format, whatever the system locale says: its money
    // texts carry a literal ",00", so under a format with a decimal point no
    // price text could be read back.
    static NumberFormat Polish() { return {",", "\u00A0"}; }
};

}  // namespace kwaro
