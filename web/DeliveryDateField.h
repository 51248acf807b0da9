#pragma once
// The delivery date box of the web page, edited as the window's masked field
// (ui/DeliveryDateEdit: a line edit with the input mask "00.00.0000;_").
// The box always holds ten places, "__.__.____": eight digit places, each a
// digit or blank ("_"), and two fixed dots the caret passes over. Typing and
// pasting fill the places from the caret on, overwriting what stands there;
// Backspace and Delete blank one place; a selection is blanked before
// anything typed over it. Every edit gives the new text and caret, exactly
// as the window's field has them after the same keys.

#include <string>
#include <string_view>

namespace kwaro::web {

class DeliveryDateField
{
public:
    static constexpr int Length = 10;
    static constexpr char Blank = '_';

    // What an edit left: the caret after it, and how many digits of what was
    // typed or pasted found no place (the field holds eight), so the page can
    // say so rather than drop them unseen.
    struct Outcome {
        int caret = 0;
        int unplacedDigits = 0;
    };

    const std::string &text() const { return text_; }
    // The text the order document prints: a blank place is a space.
    std::string documentText() const;
    // No digit in any place.
    bool isBlank() const;

    // The selection runs from start to end (equal: none, the caret at it);
    // positions outside 0..Length are taken as the nearest end.
    Outcome insert(int selectionStart, int selectionEnd, std::string_view typed);
    Outcome backspace(int selectionStart, int selectionEnd);
    Outcome deleteForward(int selectionStart, int selectionEnd);

    // Where the caret goes when a key or a click moves it from one position
    // toward another: never onto a dot, but past it in the direction moved.
    static int movedCaret(int from, int to);

private:
    // Blanks the digit places of [start, end) and gives the caret at start.
    int blankSelection(int start, int end);

    std::string text_ = "__.__.____";
};

// Said beside the box when digits typed or pasted found no place.
std::string DeliveryDateUnplacedMessage();

}  // namespace kwaro::web
