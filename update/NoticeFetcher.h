#pragma once
// What fetches the maker's notice of the newest release. The network code
// lives in a plugin of its own (NetworkNoticeFetcher), loaded once the window
// is on the screen: Qt Network and what it loads (proxy and Kerberos
// libraries on Linux) then cost the start nothing.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

namespace kwaro::update {

struct FetchLimits {
    int timeoutMs = 0;     // the whole fetch, redirects included
    qint64 mostBytes = 0;  // of the answer's body
    // Redirects go to names within it ("kwaro.pl"), or to the same host
    // only without one (RedirectRule.h).
    const char *siteDomain = nullptr;
};

struct FetchResult {
    bool succeeded = false;
    QByteArray body;  // when succeeded: the whole body of a 200 answer
    QString failure;  // otherwise: what went wrong, for the debug output
};

class NoticeFetcher
{
public:
    virtual ~NoticeFetcher() = default;

    // Asks for ADDRESS with one GET, in the background (the proxy's look-up
    // included); DONE runs later on this thread, once, unless OWNER has gone
    // by then (the fetch then ends by itself, within its limits). Up to
    // three redirects are followed, as RedirectRule.h says.
    virtual void fetch(const QUrl &address, const FetchLimits &limits, QObject *owner,
                       std::function<void(const FetchResult &)> done) = 0;
};

}  // namespace kwaro::update

#define KWARO_NOTICE_FETCHER_IID "pl.kwaro.ProgramCennikowy.NoticeFetcher/2"
Q_DECLARE_INTERFACE(kwaro::update::NoticeFetcher, KWARO_NOTICE_FETCHER_IID)
