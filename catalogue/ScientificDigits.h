#pragma once
// The leading decimal digits of a float's exact value, rounded as
// std::to_chars(double, std::chars_format::scientific, precision) rounds
// them: written out here because the standard library reaches that rounding
// through the tables of its shortest-form algorithm, most of the web
// edition's module, while a float's exact value has at most 112 digits.

#include <string>

namespace kwaro {

struct ScientificDigits {
    // Exactly as many as asked for; the first is 0 only for zero.
    std::string digits;
    // Of the first digit: "12" with exponent -3 is 1.2E-3.
    int exponent = 0;
};

// The magnitude of a finite value (the sign is ignored) to `count`
// significant digits, count 1 and up, rounded half to even on its exact
// binary value. Zero gives zeros with exponent 0, as to_chars writes it.
ScientificDigits RoundedScientificDigits(float value, int count);

}  // namespace kwaro
