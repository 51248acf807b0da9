#include "order/ShellOperations.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace kwaro::ShellOperations {

void DeleteFileIgnoringResult(const QString &path) { (void)QFile::remove(path); }

void OpenWebAddress(const QUrl &address) { (void)QDesktopServices::openUrl(address); }

void OpenWebAddress(const QString &address) { OpenWebAddress(QUrl(address)); }

void OpenOrderDocument(const QString &path)
{
    (void)QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace kwaro::ShellOperations
