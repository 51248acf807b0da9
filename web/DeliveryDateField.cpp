#include "web/DeliveryDateField.h"

#include <algorithm>
#include <vector>

namespace kwaro::web {
namespace {

constexpr char Separator = '.';
// A character of what was typed that no place takes; it stands for every
// character beyond ASCII, none of which is a digit, a dot or the blank.
constexpr char Foreign = '\x7f';

constexpr bool IsSeparatorPlace(int place) { return place == 2 || place == 5; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// What a digit place takes: a digit, or the blank itself, which blanks it.
constexpr bool FitsDigitPlace(char c) { return IsDigit(c) || c == DeliveryDateField::Blank; }

int Clamp(int position) { return std::clamp(position, 0, DeliveryDateField::Length); }

// The typed text one character per code point, as the window's field reads
// it: a character of several bytes counts once.
std::vector<char> Characters(std::string_view typed)
{
    std::vector<char> characters;
    for (const char byte : typed) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x80)
            characters.push_back(byte);
        else if ((unit & 0xC0) != 0x80)
            characters.push_back(Foreign);
    }
    return characters;
}

// The first digit place at or after the position; the end if none.
int NextDigitPlace(int position)
{
    while (position < DeliveryDateField::Length && IsSeparatorPlace(position))
        ++position;
    return position;
}

// The last digit place at or before the position.
int PreviousDigitPlace(int position)
{
    while (position > 0 && IsSeparatorPlace(position))
        --position;
    return position;
}

// The first dot at or after the position; -1 if none.
int NextSeparator(int position)
{
    for (int place = position; place < DeliveryDateField::Length; ++place)
        if (IsSeparatorPlace(place))
            return place;
    return -1;
}

}  // namespace

std::string DeliveryDateField::documentText() const
{
    std::string text = text_;
    std::replace(text.begin(), text.end(), Blank, ' ');
    return text;
}

bool DeliveryDateField::isBlank() const { return std::none_of(text_.begin(), text_.end(), IsDigit); }

int DeliveryDateField::blankSelection(int start, int end)
{
    for (int place = start; place < end; ++place)
        if (!IsSeparatorPlace(place))
            text_[static_cast<std::size_t>(place)] = Blank;
    return start;
}

// The typed characters are laid over the places from the caret on. A digit
// (or the blank) takes the next digit place, the dots passing by; a dot
// typed at a dot is that dot; a dot typed into a part leaves the rest of the
// part as it is and moves on behind the part's dot, except where it is the
// only key and the caret stands right behind a dot already. Anything else
// takes no place. What runs past the last place finds none.
DeliveryDateField::Outcome DeliveryDateField::insert(int selectionStart, int selectionEnd, std::string_view typed)
{
    const int start = Clamp(std::min(selectionStart, selectionEnd));
    const int end = Clamp(std::max(selectionStart, selectionEnd));
    const int caret = start < end ? blankSelection(start, end) : start;
    const std::vector<char> characters = Characters(typed);

    std::string laid;
    std::size_t next = 0;
    int place = caret;
    while (place < Length && next < characters.size()) {
        const char c = characters[next];
        if (IsSeparatorPlace(place)) {
            laid += Separator;
            if (c == Separator)
                ++next;
            ++place;
            continue;
        }
        if (FitsDigitPlace(c)) {
            laid += c;
            ++place;
        } else if (const int dot = c == Separator ? NextSeparator(place) : -1; dot != -1) {
            const bool onlyKeyRightBehindADot = characters.size() == 1 && place > 0 && IsSeparatorPlace(place - 1);
            if (!onlyKeyRightBehindADot) {
                laid += text_.substr(static_cast<std::size_t>(place), static_cast<std::size_t>(dot - place + 1));
                place = dot + 1;
            }
        }
        ++next;
    }
    text_.replace(static_cast<std::size_t>(caret), laid.size(), laid);

    Outcome outcome;
    outcome.caret = NextDigitPlace(caret + static_cast<int>(laid.size()));
    outcome.unplacedDigits = static_cast<int>(
        std::count_if(characters.begin() + static_cast<std::ptrdiff_t>(next), characters.end(), IsDigit));
    return outcome;
}

// Backspace blanks the digit place before the caret (past a dot, the one
// before the dot) and the caret stays at the blanked place.
DeliveryDateField::Outcome DeliveryDateField::backspace(int selectionStart, int selectionEnd)
{
    const int start = Clamp(std::min(selectionStart, selectionEnd));
    const int end = Clamp(std::max(selectionStart, selectionEnd));
    if (start < end)
        return {blankSelection(start, end), 0};
    if (start == 0)
        return {0, 0};
    const int place = PreviousDigitPlace(start - 1);
    blankSelection(place, place + 1);
    return {place, 0};
}

// Delete blanks the place at the caret (a dot stays) and the caret stays.
DeliveryDateField::Outcome DeliveryDateField::deleteForward(int selectionStart, int selectionEnd)
{
    const int start = Clamp(std::min(selectionStart, selectionEnd));
    const int end = Clamp(std::max(selectionStart, selectionEnd));
    if (start < end)
        return {blankSelection(start, end), 0};
    if (start < Length)
        blankSelection(start, start + 1);
    return {start, 0};
}

int DeliveryDateField::movedCaret(int from, int to)
{
    from = Clamp(from);
    to = Clamp(to);
    return to > from ? NextDigitPlace(to) : to < from ? PreviousDigitPlace(to) : to;
}

std::string DeliveryDateUnplacedMessage()
{
    return "Termin dostawy mieści 8 cyfr (DD.MM.RRRR); nadmiarowych cyfr nie wpisano.";
}

}  // namespace kwaro::web
