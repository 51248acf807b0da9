#pragma once
// The delivery date field: a masked edit of the form "__.__.____". While
// nothing is typed, a click anywhere in it puts the cursor at its start, so
// that the digits typed next fill the date from the day on; a click in the
// middle would otherwise leave the cursor there, and "15" typed after it
// would read "__.__.__15".

#include <QLineEdit>

namespace kwaro::ui {

class DeliveryDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DeliveryDateEdit(QWidget *parent = nullptr);

    // No digit typed yet.
    bool isBlank() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

}  // namespace kwaro::ui
