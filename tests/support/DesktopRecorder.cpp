/*
 * Catches the program's desktop openings by registering open() as the QDesktopServices handler for
 * three schemes, process-wide between start() and stop().
 */
#include "support/DesktopRecorder.h"

#include <QDesktopServices>
#include <QFile>

namespace kwaro::testsupport {

namespace {

constexpr const char *CaughtSchemes[] = {"file", "http", "https"};

}  // namespace

void DesktopRecorder::start()
{
    // open() is found by this name at run time, so it must stay a slot and keep its name.
    for (const char *scheme : CaughtSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

void DesktopRecorder::stop()
{
    for (const char *scheme : CaughtSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void DesktopRecorder::refuse(const char *scheme) { QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme)); }

QList<QUrl> DesktopRecorder::urls() const
{
    QList<QUrl> result;
    for (const Opening &opening : openings)
        result.append(opening.url);
    return result;
}

int DesktopRecorder::editorStarts() const
{
    int count = 0;
    for (const Opening &opening : openings)
        count += opening.url.isLocalFile() && opening.url.fileName() == DocumentName();
    return count;
}

// The name is relative, so the check looks in the directory current at this moment.
void DesktopRecorder::open(const QUrl &url) { openings.append({url, QFile::exists(DocumentName())}); }

}  // namespace kwaro::testsupport
