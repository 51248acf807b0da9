#pragma once
// A second, deliberately plain reading of a price text as an amount, written
// from the reading rules alone and not from the program's reader, so that the
// fuzzer can hold the two against each other. Slow and simple: it keeps the
// digits as text and decides range and rounding on them.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kwaro::fuzz {

struct ReferenceFormat {
    std::string_view decimalSeparator;
    std::string_view thousandsSeparator;
};

// The amount in ten-thousandths, or empty when the text cannot be read.
std::optional<std::int64_t> ReferenceReadAmount(std::string_view text, const ReferenceFormat &format);

}  // namespace kwaro::fuzz
