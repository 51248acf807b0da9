#pragma once
// The double nearest to a decimal number, ties to even, as every correct
// reader of decimal text rounds; written out here because the reading has to
// give the same bits on every system the core is built for, including
// standard libraries without std::from_chars for floating point.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kwaro {

// digits x 10^scale, for a non-empty run of ASCII digits (leading and
// trailing zeros allowed): "125", 2 is 12500. Subnormal results are kept,
// a value that rounds below the smallest one is 0, and a value that rounds
// beyond the largest double is empty.
std::optional<double> NearestDouble(std::string_view digits, std::int64_t scale);

}  // namespace kwaro
