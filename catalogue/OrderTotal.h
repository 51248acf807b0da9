#pragma once
// The net total of the order, summed from the price texts of its lines.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberReading.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {

// The total over the lines' amounts, each read from its price text when the
// text was written: an empty entry is a text that could not be read. On a
// failure, or on a sum beyond the 64-bit range, the run stops there and
// `failedLine` (0-based) names the line, whose text the caller turns into
// the message.
struct ReadTotalRun {
    FixedAmount total = 0;  // of the lines before a failure, or of all lines
    std::size_t linesRead = 0;
    std::optional<std::size_t> failedLine;
};

ReadTotalRun SumReadAmounts(std::span<const std::optional<FixedAmount>> amounts);

// The same run over the price texts themselves, with the total after every
// line: what the checks of the total and the benchmarks work with.
struct TotalRun {
    // The total after line 1, lines 1..2, ... up to the last line read.
    std::vector<FixedAmount> runningTotals;
    // Set when the run stopped at a line; the message about its text.
    std::optional<std::string> error;

    // The total field's text after the run: the money text of the last
    // running total, or empty when not even line 1 was read (the field then
    // keeps its previous text).
    std::optional<std::string> fieldText(const NumberFormat &format) const;
};

TotalRun SumPriceTexts(std::span<const std::string_view> priceTexts, const NumberFormat &format);

}  // namespace kwaro
