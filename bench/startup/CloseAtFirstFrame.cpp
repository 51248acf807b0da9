// Linked into every start-up program. At the main window's first frame it
// tells the driver so, with the process's peak resident set until then, as
// one line on standard output ("first-frame BYTES"). Once the program is idle
// after it, as it is when a user reaches for the close button, it says
// "close" and asks the window to close as the window manager's close button
// does. So the driver times two figures of one run: the start-up a user waits
// through (exec to the first frame) and the close (the close request to the
// process's end). It hooks into QApplication's construction, so the
// program's own main() runs unchanged.
//
// The first frame: the first expose event of a top-level window that shows
// it. Qt paints the window and flushes it to the screen while it handles that
// event, so the next turn of the event loop comes after the frame. Idle: the
// event loop is about to wait for the next event, with nothing posted or due
// left, such as the window icon the program draws after its first frame.

#include "bench/startup/PeakResident.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// A window that never shows would hang the bench; its run fails instead.
constexpr int GiveUpMilliseconds = 30000;
constexpr int NeverShownExitCode = 3;

void TellFirstFrame()
{
    std::printf("first-frame %.0f\n", kwaro::bench::PeakResidentBytes());
    std::fflush(stdout);
}

void CloseWhenIdle(QWindow *window)
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    auto *connection = new QMetaObject::Connection;
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window, [=] {
        QObject::disconnect(*connection);
        delete connection;
        // Not from within the dispatcher's own step: on the next turn.
        QTimer::singleShot(0, window, [window] {
            std::printf("close\n");
            std::fflush(stdout);
            window->close();
        });
    });
}

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || seen_)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        // Menus and tool tips are windows too, but never the first frame.
        if (!window || !window->isExposed() || window->type() != Qt::Window)
            return false;
        seen_ = true;
        QTimer::singleShot(0, window, [window] {
            TellFirstFrame();
            CloseWhenIdle(window);
        });
        return false;
    }

private:
    bool seen_ = false;
};

void WatchForTheFirstFrame()
{
    qApp->installEventFilter(new FirstFrameWatch(qApp));
    QTimer::singleShot(GiveUpMilliseconds, qApp, [] { std::_Exit(NeverShownExitCode); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstFrame)
