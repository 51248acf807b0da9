#pragma once
// Reading number texts by the rules of the number format in force.

#include "catalogue/NumberFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kwaro {

// A signed fixed-point amount with four decimal places, counted in
// ten-thousandths: 1 zloty is 10000.
using FixedAmount = std::int64_t;
inline constexpr FixedAmount FixedAmountScale = 10000;

// The message of every rejected number text.
std::string InvalidFloatMessage(std::string_view text);

// Reads a quantity text as a floating-point number: blanks around it are
// ignored, a sign may lead, the decimal separator introduces a fraction, an
// exponent may follow. Empty on a rejected text.
std::optional<double> ReadFloat(std::string_view text, const NumberFormat &format);

// Reads a price text as a fixed-point amount, rounded half to even at the
// fourth decimal. Empty on a rejected text.
std::optional<FixedAmount> ReadAmount(std::string_view text, const NumberFormat &format);

}  // namespace kwaro
