#pragma once
// Enter and Return press a push button that has the keyboard focus, as Space
// does. Qt leaves these keys to the default button of a dialog; in the order
// window a keyboard user tabs to "Generuj zamówienie" and presses Enter.

class QAbstractButton;

namespace kwaro::ui {

void ClickOnEnter(QAbstractButton *button);

}  // namespace kwaro::ui
