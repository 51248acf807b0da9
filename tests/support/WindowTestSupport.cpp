#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QWindow>

namespace kwaro::testsupport {

void WindowFixture::setUp()
{
    previousDirectory_ = QDir::currentPath();
    directory_ = std::make_unique<QTemporaryDir>();
    // A failed check returns from setUp() with the window still null, which tearDown() can delete.
    QVERIFY(directory_->isValid());
    QVERIFY(QDir::setCurrent(directory_->path()));
    desktop.openings.clear();
    desktop.start();
    window = new TForm1;
}

void WindowFixture::tearDown()
{
    if (window)
        LetLastFrameBeAnswered(window);
    delete window;
    window = nullptr;
    desktop.stop();
    QDir::setCurrent(previousDirectory_);
    directory_.reset();
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool WaitForWindowActive(QWidget *window)
{
    if (!OnWayland())
        return QTest::qWaitForWindowActive(window);
    // The application's own view, not the platform window's, which knows of
    // the activation before the application has handled it.
    return QTest::qWaitForWindowExposed(window) &&
           QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); });
}

namespace {

// Holds back the window's updates while it is installed, and notes that one
// came.
class UpdateHold : public QObject
{
public:
    explicit UpdateHold(QWindow *window) : window_(window) { window_->installEventFilter(this); }
    ~UpdateHold() override { window_->removeEventFilter(this); }

    bool updateCame = false;

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (target != window_ || event->type() != QEvent::UpdateRequest)
            return false;
        updateCame = true;
        return true;
    }

private:
    QWindow *window_;
};

}  // namespace

// Qt's Wayland window holds a requested update back while the compositor has
// not yet answered the last frame, and delivers it with the answer. The
// update is held back here in turn, so that it draws no new frame: the window
// closes with none in flight.
void LetLastFrameBeAnswered(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!OnWayland() || !handle || !handle->isExposed())
        return;
    UpdateHold hold(handle);
    handle->requestUpdate();
    QTest::qWaitFor([&hold] { return hold.updateCame; }, 5000);
}

QString WindowFixture::documentPath() const { return QDir(directory_->path()).filePath(DocumentName()); }

}  // namespace kwaro::testsupport
