#pragma once
// Asks once, in the background, whether the maker has published a release
// newer than this program, and says so only when it has: any failure (no
// network, a time-out, a status other than 200, a redirect to another site,
// an answer too big or not a notice, a version not newer) is written to the
// debug output (category "kwaro.cennik") and nothing else happens.

#include "update/MakerSite.h"
#include "update/NoticeFetcher.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kwaro::update {

Q_DECLARE_LOGGING_CATEGORY(PriceListCheckLog)

// A few seconds and a few KiB: the notice is a few hundred bytes. Its
// redirects may lead anywhere on the maker's site, as a site moving from
// www.kwaro.pl to kwaro.pl does.
inline constexpr FetchLimits NoticeLimits{5000, 4096, MakerDomain};

// Whether a check has asked the network in this run. The process then ends
// without the libraries' own ends: the system may still be looking up the
// proxy or the maker's host for a fetch that its window or its time limit
// ended, and Qt's end waits for such look-ups (8 s with a name server that
// does not answer, as long as a PAC script takes to come); and Qt's libproxy
// thread, once libproxy has run a PAC script, crashes at the end in
// JavaScriptCore's clean-up of its thread.
bool AnyCheckStarted();

class PriceListCheck : public QObject
{
    Q_OBJECT

public:
    // Asks FETCHER for the notice at ADDRESS once started, to compare with
    // OWN_VERSION ("2023.7"); the check, and the fetch with it, end when
    // PARENT goes.
    PriceListCheck(NoticeFetcher *fetcher, const QUrl &address, const QString &ownVersion, QObject *parent,
                   const FetchLimits &limits = NoticeLimits);

    void start();

signals:
    // A release newer than this program is out; its price list as the
    // window's title shows it: "01.2027".
    void newerPriceListPublished(const QString &priceList);
    // The check is over, with or without news.
    void finished();

private:
    void onFetched(const FetchResult &result);

    NoticeFetcher *fetcher_;
    QUrl address_;
    QString ownVersion_;
    FetchLimits limits_;
};

}  // namespace kwaro::update
