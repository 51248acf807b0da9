/*
 * Puts an event filter on a button that turns a plain Enter or Return press into click() and
 * swallows the key.
 */
#include "ui/EnterClicksButton.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace kwaro::ui {

namespace {

class EnterKeyFilter : public QObject
{
public:
    explicit EnterKeyFilter(QAbstractButton *button) : QObject(button), button_(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == button_ && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The keypad's Enter carries KeypadModifier, so that one is ignored. Leaving out
            // auto-repeat makes a held key click once.
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !key->isAutoRepeat()) {
                button_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton *button_;
};

}  // namespace

// The filter is the button's child and is deleted with it.
void ClickOnEnter(QAbstractButton *button) { button->installEventFilter(new EnterKeyFilter(button)); }

}  // namespace kwaro::ui
