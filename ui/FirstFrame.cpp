#include "ui/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace kwaro::ui {

namespace {

// Watches one window for its first expose event. Qt paints the window and
// flushes it to the screen while handling that event, so a zero timer
// started here fires after the frame.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWindow *window, std::function<void()> action)
        : QObject(window), action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            QTimer::singleShot(0, window, std::move(action_));
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void AfterFirstFrame(QWindow *window, std::function<void()> action)
{
    window->installEventFilter(new FirstFrameWatch(window, std::move(action)));
}

}  // namespace kwaro::ui
