#include "support/WindowTestSupport.h"

#include <QDir>

namespace kwaro::testsupport {

void WindowFixture::setUp()
{
    previousDirectory_ = QDir::currentPath();
    directory_ = std::make_unique<QTemporaryDir>();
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
    QDir::setCurrent(previousDirectory_);
    directory_.reset();
}

QString WindowFixture::documentPath() const { return QDir(directory_->path()).filePath(DocumentName()); }

}  // namespace kwaro::testsupport
