/*
 * Keeps one message box as a named child of each window: the first ShowMessage creates it, later
 * ones find it and replace its text, icon and source. Closing only hides it, so it is there for
 * the next message. Its Esc shortcut follows the box's show and hide events, whichever way it is
 * closed.
 */
#include "ui/ErrorReport.h"

#include "ui/MessagePlacement.h"
#include "ui/MessageTexts.h"
#include "ui/QtText.h"
#include "ui/WindowPlacement.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>

namespace kwaro::ui {

namespace {

class MessageBox : public QMessageBox
{
public:
    explicit MessageBox(QWidget *window)
        : QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, window),
          closeKey_(new QShortcut(QKeySequence(Qt::Key_Escape), window))
    {
        setObjectName(QLatin1String(ErrorReportName));
        setWindowModality(Qt::NonModal);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Esc belongs to the window's own controls while no message shows.
        closeKey_->setContext(Qt::WindowShortcut);
        closeKey_->setEnabled(false);
        QObject::connect(closeKey_, &QShortcut::activated, this, &QWidget::hide);
    }
    // The shortcut is the window's child, so the box must delete it. When the window dies, the box
    // goes first, having become its child before the shortcut did.
    ~MessageBox() override { delete closeKey_; }

    const QObject *source() const { return source_; }
    void setSource(const QObject *source) { source_ = source; }

    void placeBeside(const QWidget *window)
    {
        const QScreen *screen = window->screen();
        if (!screen)
            return;
        // Before the window system has framed the box, both sizes are equal and FrameAllowance
        // stands in for the frame.
        const bool framed = frameGeometry().size() != size();
        const QSize frame = framed ? frameGeometry().size() : size() + FrameAllowance;
        move(MessageBoxPosition(window->frameGeometry(), frame, screen->availableGeometry()));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        closeKey_->setEnabled(true);
    }
    void hideEvent(QHideEvent *event) override
    {
        closeKey_->setEnabled(false);
        QMessageBox::hideEvent(event);
    }

private:
    QShortcut *closeKey_;
    // Becomes null when the control is destroyed, so a later object at the same address cannot
    // pass for it.
    QPointer<const QObject> source_;
};

MessageBox *FindBox(const QWidget *window)
{
    // MessageBox declares no Q_OBJECT, so findChild looks for the Qt base class and the cast
    // narrows the result.
    return dynamic_cast<MessageBox *>(
        window->findChild<QMessageBox *>(QLatin1String(ErrorReportName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void ShowMessage(QWidget *window, MessageKind kind, const QString &message, const QObject *source)
{
    MessageBox *box = FindBox(window);
    if (!box)
        box = new MessageBox(window);
    const bool error = kind == MessageKind::Error;
    box->setIcon(error ? QMessageBox::Warning : QMessageBox::Information);
    box->setWindowTitle(ToQString(error ? MessageTitle::Error : MessageTitle::Notice));
    box->setText(message);
    box->setAccessibleDescription(message);
    box->setSource(source);
    if (box->isVisible()) {
        // The box announces itself when it appears; a new message in a box
        // already shown is announced here.
        QAccessibleEvent alert(box, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else {
        box->placeBeside(window);  // before it appears, from its expected size
        box->show();
    }
    // Placed again because the new text may have changed the size, and a box just shown may now
    // have its real frame.
    box->placeBeside(window);
    box->raise();
}

void WithdrawMessage(QWidget *window, const QObject *source)
{
    MessageBox *box = FindBox(window);
    // A null source matches nothing, so a message shown without a source stays until the user
    // closes it or another replaces it.
    if (box && box->isVisible() && source && box->source() == source)
        box->hide();
}

}  // namespace kwaro::ui
