// The amount reader of the order total against a reference reading of the
// same rules, the quantity reader beside it, and the total over many texts.
//
// Input: the low three bits of the first byte pick the number format (0 is
// the program's Polish one: "@" in the seeds); the rest is one text, and,
// split at each line feed, the price texts of an order's lines.

#include "FuzzCheck.h"
#include "ReferenceAmountReader.h"

#include "catalogue/NumberReading.h"
#include "catalogue/NumberText.h"
#include "catalogue/OrderTotal.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using kwaro::FixedAmount;
using kwaro::NumberFormat;
using kwaro::fuzz::PrintEscaped;

namespace {

// Formats the reader may meet: the Polish one the program uses, the formats
// with a decimal point and with a point for thousands, a blank and an
// apostrophe for thousands, equal separators, and two-byte separators.
const std::array<NumberFormat, 8> Formats = {{
    NumberFormat::Polish(),
    {".", ","},
    {",", "."},
    {",", " "},
    {".", "'"},
    {",", ","},
    {".", "."},
    {"\u066B", "\u066C"},
}};

void PrintAmount(const char *label, std::optional<FixedAmount> amount)
{
    if (amount)
        std::fprintf(stderr, "  %s: %lld\n", label, static_cast<long long>(*amount));
    else
        std::fprintf(stderr, "  %s: unreadable\n", label);
}

std::optional<FixedAmount> CheckedReadAmount(std::string_view text, const NumberFormat &format)
{
    const auto amount = kwaro::ReadAmount(text, format);
    const auto reference = kwaro::fuzz::ReferenceReadAmount(text, {format.decimalSeparator, format.thousandsSeparator});
    FUZZ_CHECK(amount == reference, (PrintEscaped("text", text), PrintEscaped("decimal", format.decimalSeparator),
                                     PrintAmount("reader", amount), PrintAmount("reference", reference)));
    return amount;
}

// A readable price text reads as a quantity too, to the same value; the
// quantity reader also takes trailing blanks and has no length limit.
void CheckQuantityReaderAgrees(std::string_view text, const NumberFormat &format, FixedAmount amount)
{
    const auto quantity = kwaro::ReadFloat(text, format);
    FUZZ_CHECK(quantity.has_value(), (PrintEscaped("text", text), PrintAmount("amount", amount)));
    const double scaled = *quantity * static_cast<double>(kwaro::FixedAmountScale);
    const double tolerance = 0.5 + std::fabs(scaled) * 1e-15;
    FUZZ_CHECK(std::fabs(scaled - static_cast<double>(amount)) <= tolerance,
               (PrintEscaped("text", text), PrintAmount("amount", amount),
                std::fprintf(stderr, "  float: %.17g\n", *quantity)));
}

// What the program writes it reads back: the total field's number text, and
// with ",00" the money text of a whole total.
void CheckWrittenTextReadsBack(const NumberFormat &format, FixedAmount amount)
{
    const std::string text = kwaro::FixedAmountText(amount, format);
    FUZZ_CHECK(CheckedReadAmount(text, format) == amount,
               (PrintEscaped("written", text), PrintAmount("amount", amount)));
    if (format.decimalSeparator == "," && amount % kwaro::FixedAmountScale == 0) {
        const std::string money = text + std::string(kwaro::MoneySuffix);
        FUZZ_CHECK(CheckedReadAmount(money, format) == amount,
                   (PrintEscaped("money text", money), PrintAmount("amount", amount)));
    }
}

// The run stops at the first unreadable text or the first sum beyond the
// 64-bit range; the totals before it are the exact running sums.
void CheckTotal(const std::vector<std::string_view> &texts, const NumberFormat &format)
{
    const kwaro::TotalRun run = kwaro::SumPriceTexts(texts, format);
    __int128 sum = 0;
    std::size_t read = 0;
    for (; read < texts.size(); ++read) {
        const auto amount =
            kwaro::fuzz::ReferenceReadAmount(texts[read], {format.decimalSeparator, format.thousandsSeparator});
        if (!amount)
            break;
        sum += *amount;
        if (sum > INT64_MAX || sum < INT64_MIN)
            break;
        FUZZ_CHECK(read < run.runningTotals.size() && run.runningTotals[read] == static_cast<FixedAmount>(sum),
                   (PrintEscaped("line", texts[read]), std::fprintf(stderr, "  line number %zu\n", read + 1)));
    }
    FUZZ_CHECK(run.runningTotals.size() == read, std::fprintf(stderr, "  read %zu of %zu\n", read, texts.size()));
    FUZZ_CHECK(run.error.has_value() == (read < texts.size()),
               std::fprintf(stderr, "  read %zu of %zu\n", read, texts.size()));
    if (run.error) {
        const std::string expected = "\"" + std::string(texts[read]) + "\" is an invalid float";
        FUZZ_CHECK(*run.error == expected, PrintEscaped("message", *run.error));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const NumberFormat &format = Formats[data[0] & 7u];
    const std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);

    if (const auto amount = CheckedReadAmount(rest, format)) {
        CheckQuantityReaderAgrees(rest, format, *amount);
        CheckWrittenTextReadsBack(format, *amount);
    }

    std::vector<std::string_view> texts;
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find('\n', start);
        texts.push_back(rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    for (const std::string_view text : texts)
        if (const auto amount = CheckedReadAmount(text, format))
            CheckWrittenTextReadsBack(format, *amount);
    CheckTotal(texts, format);
    return 0;
}
