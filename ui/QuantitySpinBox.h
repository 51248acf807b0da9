#pragma once
// The quantity box of an order line: whole numbers from 1 to 100.
//
// Blanks are ignored as letters are. A Space typed over the selected quantity
// leaves it as it was (the box would otherwise read as empty and report ""
// as an invalid number although the user cleared nothing); " 12 " typed key
// by key gives 12, and a pasted "1 2" gives 12. Emptying the box on purpose
// (Backspace, Delete, cutting) still empties it, and is still reported.
//
// The window losing the keyboard is no leaving of the box: the text stays as
// typed, and so does the report of an empty box. A Wayland compositor gives
// the keyboard to every window it maps, the message box among them, which
// would otherwise put the quantity back and take its own report away at once.

#include "catalogue/WindowTexts.h"

#include <QSpinBox>

namespace kwaro::ui {

class QuantitySpinBox : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int Minimum = kwaro::Quantity::Minimum;
    static constexpr int Maximum = kwaro::Quantity::Maximum;

    explicit QuantitySpinBox(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void focusOutEvent(QFocusEvent *event) override;
};

}  // namespace kwaro::ui
