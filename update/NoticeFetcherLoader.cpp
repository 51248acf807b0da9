#include "update/NoticeFetcherLoader.h"

#include "update/NoticeFetcherLocation.h"

#include <QDir>
#include <QPluginLoader>

namespace kwaro::update {

QString InstalledNoticeFetcher(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QLatin1String(NoticeFetcherFromProgramFolder)));
}

NoticeFetcher *LoadNoticeFetcher(const QString &file, QString *why)
{
    // Never unloaded: the fetch it started may still be running when the
    // loader goes.
    QPluginLoader loader(file);
    QObject *plugin = loader.instance();
    if (!plugin) {
        *why = loader.errorString();
        return nullptr;
    }
    auto *fetcher = qobject_cast<NoticeFetcher *>(plugin);
    if (!fetcher)
        *why = QStringLiteral("%1 is not the notice fetcher").arg(file);
    return fetcher;
}

}  // namespace kwaro::update
