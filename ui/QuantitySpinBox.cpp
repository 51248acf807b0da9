#include "ui/QuantitySpinBox.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace kwaro::ui {

namespace {

// The ordinary blank only: a pasted group separator (no-break space) is not
// a blank the user typed, and is refused as before.
constexpr QChar Blank = QLatin1Char(' ');

}  // namespace

QuantitySpinBox::QuantitySpinBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(Minimum, Maximum);
    setSingleStep(1);
    setValue(Minimum);
}

QValidator::State QuantitySpinBox::validate(QString &input, int &pos) const
{
    if (!input.contains(Blank))
        return QSpinBox::validate(input, pos);
    // Nothing but blanks where a number stood: the key is refused and the
    // number stays, selection and all.
    QString withoutBlanks = input;
    withoutBlanks.remove(Blank);
    if (withoutBlanks.isEmpty())
        return QValidator::Invalid;
    // "1 2|" with the cursor after the 2 becomes "12|".
    pos -= static_cast<int>(input.left(pos).count(Blank));
    input = withoutBlanks;
    return QSpinBox::validate(input, pos);
}

void QuantitySpinBox::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        QSpinBox::focusOutEvent(event);  // puts a valid quantity back
        return;
    }
    // Only the editor's cursor stops; the edit is not finished.
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
}

}  // namespace kwaro::ui
