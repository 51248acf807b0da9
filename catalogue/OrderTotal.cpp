/*
 * Adds up line amounts until one is unreadable or would overflow the sum. SumPriceTexts parses all
 * the texts first and lets SumReadAmounts find the stopping line. It then repeats the additions up
 * to that line to record each running total, the last of which fieldText writes out.
 */
#include "catalogue/OrderTotal.h"

#include "catalogue/NumberText.h"

namespace kwaro {

ReadTotalRun SumReadAmounts(std::span<const std::optional<FixedAmount>> amounts)
{
    ReadTotalRun run;
    for (const std::optional<FixedAmount> &amount : amounts) {
        FixedAmount sum = 0;
        // The sum goes to a local first, so after an overflow the total still covers just the
        // lines before.
        if (!amount || __builtin_add_overflow(run.total, *amount, &sum)) {
            // Not yet incremented, linesRead is the index of the current line.
            run.failedLine = run.linesRead;
            break;
        }
        run.total = sum;
        ++run.linesRead;
    }
    return run;
}

std::optional<std::string> TotalRun::fieldText(const NumberFormat &format) const
{
    if (runningTotals.empty())
        return std::nullopt;
    return FixedAmountText(runningTotals.back(), format) + std::string(MoneySuffix);
}

// Reads every text, then sums as the window does. SumReadAmounts decides where
// the run stops, so each running total before that line fits in 64 bits.
TotalRun SumPriceTexts(std::span<const std::string_view> priceTexts, const NumberFormat &format)
{
    std::vector<std::optional<FixedAmount>> amounts;
    amounts.reserve(priceTexts.size());
    for (const std::string_view text : priceTexts)
        amounts.push_back(ReadAmount(text, format));
    const ReadTotalRun read = SumReadAmounts(amounts);

    TotalRun run;
    run.runningTotals.reserve(read.linesRead);
    FixedAmount total = 0;
    // Entries before linesRead all hold a value, so the dereference is valid.
    for (std::size_t line = 0; line < read.linesRead; ++line)
        run.runningTotals.push_back(total += *amounts[line]);
    if (read.failedLine)
        run.error = InvalidFloatMessage(priceTexts[*read.failedLine]);
    return run;
}

}  // namespace kwaro
