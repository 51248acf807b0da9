// The page's delivery date box under any sequence of edits: typing and
// pasting any bytes (malformed UTF-8 included), Backspace, Delete and caret
// moves, at any selection, also outside the box's ten places.
//
// Input: a sequence of edits. Each starts with a byte whose low two bits pick
// the edit (0 type or paste, 1 Backspace, 2 Delete, 3 a caret move) and two
// bytes for the selection's ends (taken modulo 13, less one: -1 to 11); a
// typed edit then has a length byte (modulo 16) and that many bytes of text.
//
// After every edit the box keeps its shape (eight digit places of a digit or
// "_", the dots at their places), the caret stays within it, no place before
// the edit's start changes, Backspace and Delete only blank places, digits
// that found no place are never more than were typed, and the document's text
// is the box's with a space for each blank. Pasting what the box shows over
// the whole box gives the same box back.

#include "FuzzCheck.h"

#include "web/DeliveryDateField.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kwaro::fuzz::PrintEscaped;
using kwaro::web::DeliveryDateField;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasShape(const std::string &text)
{
    if (text.size() != static_cast<std::size_t>(DeliveryDateField::Length))
        return false;
    for (std::size_t place = 0; place < text.size(); ++place) {
        const bool dotPlace = place == 2 || place == 5;
        if (dotPlace ? text[place] != '.' : !(IsDigit(text[place]) || text[place] == DeliveryDateField::Blank))
            return false;
    }
    return true;
}

int Position(std::uint8_t byte) { return byte % 13 - 1; }
int Clamped(int position) { return std::clamp(position, 0, DeliveryDateField::Length); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    DeliveryDateField field;
    std::size_t at = 0;
    while (at + 3 <= input.size()) {
        const int edit = static_cast<std::uint8_t>(input[at]) & 3;
        const int start = Position(static_cast<std::uint8_t>(input[at + 1]));
        const int end = Position(static_cast<std::uint8_t>(input[at + 2]));
        at += 3;
        const std::string before = field.text();
        const int first = Clamped(std::min(start, end));
        const int last = Clamped(std::max(start, end));
        const auto show = [&] {
            PrintEscaped("input", input);
            PrintEscaped("before", before);
            PrintEscaped("after", field.text());
            std::fprintf(stderr, "  edit %d, selection %d..%d\n", edit, start, end);
        };

        DeliveryDateField::Outcome outcome;
        if (edit == 0) {
            const std::size_t length = at < input.size() ? static_cast<std::uint8_t>(input[at++]) % 16 : 0;
            const std::string_view typed = input.substr(at, length);
            at += typed.size();
            outcome = field.insert(start, end, typed);
            const auto typedDigits = std::count_if(typed.begin(), typed.end(), IsDigit);
            FUZZ_CHECK(outcome.unplacedDigits >= 0 && outcome.unplacedDigits <= typedDigits, show());
        } else if (edit == 3) {
            const int moved = DeliveryDateField::movedCaret(start, end);
            FUZZ_CHECK(moved >= 0 && moved <= DeliveryDateField::Length, show());
            continue;
        } else {
            outcome = edit == 1 ? field.backspace(start, end) : field.deleteForward(start, end);
            FUZZ_CHECK(outcome.unplacedDigits == 0, show());
            for (std::size_t place = 0; place < before.size(); ++place)
                FUZZ_CHECK(field.text()[place] == before[place] || field.text()[place] == DeliveryDateField::Blank,
                           show());
        }

        const std::string &text = field.text();
        FUZZ_CHECK(HasShape(text), show());
        FUZZ_CHECK(outcome.caret >= 0 && outcome.caret <= DeliveryDateField::Length, show());
        // Backspace may blank the place before the selection's start.
        const int unchangedUpTo = edit == 1 && first == last ? std::max(first - 2, 0) : first;
        FUZZ_CHECK(std::equal(before.begin(), before.begin() + unchangedUpTo, text.begin()), show());

        std::string printed = text;
        std::replace(printed.begin(), printed.end(), DeliveryDateField::Blank, ' ');
        FUZZ_CHECK(field.documentText() == printed, show());
        FUZZ_CHECK(field.isBlank() == std::none_of(text.begin(), text.end(), IsDigit), show());

        DeliveryDateField pastedBack = field;
        const DeliveryDateField::Outcome pasted = pastedBack.insert(0, DeliveryDateField::Length, text);
        FUZZ_CHECK(pastedBack.text() == text && pasted.unplacedDigits == 0, show());
    }
    return 0;
}
