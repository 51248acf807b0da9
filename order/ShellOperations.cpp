/*
 * Passes file removal and opening requests to Qt, returning its answer only for the latter.
 */
#include "order/ShellOperations.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace kwaro::ShellOperations {

void DeleteFileIgnoringResult(const QString &path) { (void)QFile::remove(path); }

bool OpenWebAddress(const QUrl &address) { return QDesktopServices::openUrl(address); }

bool OpenOrderDocument(const QString &path)
{
    // A relative path is resolved against the program's current directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace kwaro::ShellOperations
