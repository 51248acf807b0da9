#include "catalogue/OrderTotal.h"

#include "catalogue/NumberText.h"

namespace kwaro {

std::optional<std::string> TotalRun::fieldText(const NumberFormat &format) const
{
    if (runningTotals.empty())
        return std::nullopt;
    return FixedAmountText(runningTotals.back(), format) + std::string(MoneySuffix);
}

TotalRun SumPriceTexts(std::span<const std::string_view> priceTexts, const NumberFormat &format)
{
    TotalRun run;
    run.runningTotals.reserve(priceTexts.size());
    FixedAmount total = 0;
    for (const std::string_view text : priceTexts) {
        const auto amount = ReadAmount(text, format);
        // A sum beyond the 64-bit range is as unusable as an unreadable text.
        if (!amount || __builtin_add_overflow(total, *amount, &total)) {
            run.error = InvalidFloatMessage(text);
            break;
        }
        run.runningTotals.push_back(total);
    }
    return run;
}

ReadTotalRun SumReadAmounts(std::span<const std::optional<FixedAmount>> amounts)
{
    ReadTotalRun run;
    for (const std::optional<FixedAmount> &amount : amounts) {
        FixedAmount sum = 0;
        if (!amount || __builtin_add_overflow(run.total, *amount, &sum)) {
            run.failedLine = run.linesRead;
            break;
        }
        run.total = sum;
        ++run.linesRead;
    }
    return run;
}

}  // namespace kwaro
