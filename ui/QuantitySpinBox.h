#pragma once
// The quantity box of an order line: whole numbers from 1 to 100.
//
// Blanks are ignored as letters are. A Space typed over the selected quantity
// leaves it as it was (the box would otherwise read as empty and report ""
// as an invalid number although the user cleared nothing); " 12 " typed key
// by key gives 12, and a pasted "1 2" gives 12. Emptying the box on purpose
// (Backspace, Delete, cutting) still empties it, and is still reported.

#include <QSpinBox>

namespace kwaro::ui {

class QuantitySpinBox : public QSpinBox
{
    Q_OBJECT

public:
    static constexpr int Minimum = 1;
    static constexpr int Maximum = 100;

    explicit QuantitySpinBox(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
};

}  // namespace kwaro::ui
