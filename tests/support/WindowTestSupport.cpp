/*
 * Gives each test its own window, working directory and desktop recorder, and waits for
 * activation. tearDown() deletes the window first, while the recorder still catches openings and
 * the temporary directory is still current.
 */
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QDir>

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
    delete window;
    window = nullptr;
    desktop.stop();
    // The process leaves the directory before it is removed, since Windows does not delete a
    // current directory.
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

QString WindowFixture::documentPath() const { return QDir(directory_->path()).filePath(DocumentName()); }

}  // namespace kwaro::testsupport
