#include "ui/DeliveryDateEdit.h"

#include <QMouseEvent>

#include <algorithm>

namespace kwaro::ui {

namespace {

// The mask shows "_" where nothing was typed; the order prints blanks there.
constexpr char DeliveryDateMask[] = "00.00.0000;_";
constexpr int DeliveryDateLength = 10;

}  // namespace

DeliveryDateEdit::DeliveryDateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QLatin1String(DeliveryDateMask));
    setMaxLength(DeliveryDateLength);
}

bool DeliveryDateEdit::isBlank() const
{
    const QString typed = text();
    return std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
}

void DeliveryDateEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (isBlank() && event->button() == Qt::LeftButton)
        setCursorPosition(0);
}

}  // namespace kwaro::ui
