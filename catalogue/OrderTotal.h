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

struct TotalRun {
    // The total after line 1, lines 1..2, ... up to the last line read.
    std::vector<FixedAmount> runningTotals;
    // Set when a price text could not be read; the run stopped there.
    std::optional<std::string> error;

    // The total field's text after the run: the money text of the last
    // running total, or empty when not even line 1 was read (the field then
    // keeps its previous text).
    std::optional<std::string> fieldText(const NumberFormat &format) const;
};

TotalRun SumPriceTexts(std::span<const std::string_view> priceTexts, const NumberFormat &format);

// The same run over price texts read beforehand, each when it was written:
// an empty entry is a text that could not be read. On a failure the run
// stops there and `failedLine` (0-based) names the line, whose text the
// caller turns into the message.
struct ReadTotalRun {
    FixedAmount total = 0;  // of the lines before a failure, or of all lines
    std::size_t linesRead = 0;
    std::optional<std::size_t> failedLine;
};

ReadTotalRun SumReadAmounts(std::span<const std::optional<FixedAmount>> amounts);

}  // namespace kwaro
