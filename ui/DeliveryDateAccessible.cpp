/*
 * Registers a factory with QAccessible that builds an interface object for a DeliveryDateEdit and
 * returns null for other classes, so that Qt looks further. The object stores no text of its own;
 * its methods ask the live field through field(). What is read out passes through reading(), which
 * turns the mask's bare separators into an empty string, while places on screen are measured on
 * the displayed text. Changes go back through the field's setText, so the input mask decides what
 * is kept.
 */
#include "ui/DeliveryDateAccessible.h"

#include "ui/DeliveryDateEdit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kwaro::ui {

namespace {

// An editable text whose text is the field's reading: empty while no digit
// is typed. Offsets count characters of that reading, as Qt's own line edit
// interface counts them in the field's text.
class DeliveryDateAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    explicit DeliveryDateAccessible(QWidget *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void *, so the conversion to the exact base must happen here: with
        // several bases, each interface part has its own address inside the object.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return reading();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Both flags come from one property, so exactly one of them is set.
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        // The end is exclusive: in "15.09.2023" the offsets 3 and 5 give "09". An end past the
        // text is cut off by mid().
        return startOffset > endOffset ? QString() : reading().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(reading().size()); }
    // An empty reading has no offset but 0, wherever the cursor stands in the mask.
    int cursorPosition() const override { return field()->isBlank() ? 0 : field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
    void scrollToSubstring(int startIndex, int) override { field()->setCursorPosition(startIndex); }

    // Selection: at most one, as the field has.
    int selectionCount() const override { return field()->isBlank() || !field()->hasSelectedText() ? 0 : 1; }
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Any other index, or no selection, leaves the empty range 0 to 0. Two characters selected
        // from 3 on give 3 and 5.
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = field()->selectionStart();
            *endOffset = *startOffset + int(field()->selectedText().size());
        }
    }
    // The field holds one selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    // Geometry, in screen coordinates: where the characters stand on screen,
    // which the mask's blanks take their places among.
    QRect characterRect(int offset) const override
    {
        // displayText() keeps the mask's blanks, so their widths count: in "15.__.____" offset 4
        // starts after "15._". The offset just past the last character has no rectangle.
        const QString shown = field()->displayText();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect text = textArea();
        const int x = text.x() + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(x, text.y(), metrics.horizontalAdvance(shown.at(offset)), text.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    // Editing, as typing would: the mask takes what fits.
    void deleteText(int startOffset, int endOffset) override
    {
        // The whole text is set anew, which also moves the cursor to the end and clears the undo
        // history. Removing 0 to 2 from "15.09.2023" hands ".09.2023" to the mask.
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The unchecked cast rests on DeliveryDateInterface, which creates this object for a
    // DeliveryDateEdit alone.
    DeliveryDateEdit *field() const { return static_cast<DeliveryDateEdit *>(widget()); }

    // Once a digit is typed the separators are part of the reading: a day of 15 alone reads
    // "15..".
    QString reading() const { return field()->isBlank() ? QString() : field()->text(); }

    QRect textArea() const
    {
        // The style knows where inside the frame the text goes, so it is asked with an option
        // filled from the field; the result is in the field's own coordinates.
        QStyleOptionFrame option;
        option.initFrom(field());
        option.rect = field()->contentsRect();
        QRect area = field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, field());
        const QMargins margins = field()->textMargins();
        return area.marginsRemoved(margins);
    }
};

QAccessibleInterface *DeliveryDateInterface(const QString &className, QObject *object)
{
    // Qt offers the object's class name and then those of its base classes, so a class derived
    // from DeliveryDateEdit is served too. Qt owns the returned interface.
    if (className == QLatin1String(DeliveryDateEdit::staticMetaObject.className()) && object->isWidgetType())
        return new DeliveryDateAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace

void InstallDeliveryDateAccessible()
{
    // The initializer of a local static runs on the first call only, which keeps the factory from
    // being installed again.
    static const bool installed = [] {
        QAccessible::installFactory(&DeliveryDateInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace kwaro::ui
