// Linked into both start-up programs: ends the run once the first window is
// on screen and the events its showing posted have been handled, so the
// process's wall time is the time from exec to a window the user can see.
// It hooks into QApplication's construction, so the program's own main()
// runs unchanged.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

// A window that never shows would hang the bench; its run fails instead.
constexpr int GiveUpMilliseconds = 30000;
constexpr int NeverShownExitCode = 3;

bool AnyWindowExposed()
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
            return true;
    return false;
}

void QuitOnceShown()
{
    if (AnyWindowExposed()) {
        // One more turn of the loop: the paint and every event posted while
        // showing are handled before the quit.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        return;
    }
    QTimer::singleShot(0, qApp, QuitOnceShown);
}

void ArmQuit()
{
    QTimer::singleShot(0, qApp, QuitOnceShown);
    QTimer::singleShot(GiveUpMilliseconds, qApp, [] { std::_Exit(NeverShownExitCode); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ArmQuit)
