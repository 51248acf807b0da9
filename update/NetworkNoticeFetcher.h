#pragma once
// The plugin that fetches the maker's notice over HTTP(S) with Qt Network,
// through the system's proxy settings. Built as a module of its own and
// loaded by LoadNoticeFetcher only when the window is up.

#include "update/NoticeFetcher.h"

#include <QObject>

namespace kwaro::update {

class NetworkNoticeFetcher : public QObject, public NoticeFetcher
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KWARO_NOTICE_FETCHER_IID)
    Q_INTERFACES(kwaro::update::NoticeFetcher)

public:
    NetworkNoticeFetcher();
    void fetch(const QUrl &address, const FetchLimits &limits, QObject *owner,
               std::function<void(const FetchResult &)> done) override;
};

}  // namespace kwaro::update
