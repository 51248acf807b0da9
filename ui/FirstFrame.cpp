#include "ui/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <vector>

namespace kwaro::ui {

namespace {

// Watches one window for its first expose event, holding every action given
// for it: Qt calls the filter installed last first, so one filter per window
// keeps the actions in their order. Qt paints the window and flushes it to
// the screen while handling that event, so a zero timer started here fires
// after the frame.
class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(QWindow *window) : QObject(window) { window->installEventFilter(this); }

    void add(std::function<void()> action) { actions_.push_back(std::move(action)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window->isExposed()) {
            QTimer::singleShot(0, window, [actions = std::move(actions_)] {
                for (const auto &action : actions)
                    action();
            });
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::vector<std::function<void()>> actions_;
};

}  // namespace

void AfterFirstFrame(QWindow *window, std::function<void()> action)
{
    auto *watch = window->findChild<FirstFrameWatch *>(QString(), Qt::FindDirectChildrenOnly);
    if (!watch)
        watch = new FirstFrameWatch(window);
    watch->add(std::move(action));
}

}  // namespace kwaro::ui
