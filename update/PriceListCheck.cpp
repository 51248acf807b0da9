/*
 * Turns one fetched notice into at most one announcement of a newer price list. start() passes the
 * request on, and the answer comes back later to onFetched(), which stops at the first step that
 * fails and compares versions only once the notice has been read.
 */
#include "update/PriceListCheck.h"

#include "update/ReleaseNotice.h"

#include "catalogue/ReleaseVersion.h"

#include <QScopeGuard>

namespace kwaro::update {

Q_LOGGING_CATEGORY(PriceListCheckLog, "kwaro.cennik")

namespace {

// The user-interface thread's alone.
bool anyStarted = false;

}  // namespace

bool AnyCheckStarted() { return anyStarted; }

PriceListCheck::PriceListCheck(NoticeFetcher *fetcher, const QUrl &address, const QString &ownVersion, QObject *parent,
                               const FetchLimits &limits)
    : QObject(parent), fetcher_(fetcher), address_(address), ownVersion_(ownVersion), limits_(limits)
{}

void PriceListCheck::start()
{
    qCDebug(PriceListCheckLog) << "asking" << address_.toString() << "for the newest release";
    // Stays true for the rest of the run: main reads it after the event loop, when the check
    // itself may be gone.
    anyStarted = true;
    // The check is its own fetch's owner, so the callback's captured this is not used after the
    // check is destroyed.
    fetcher_->fetch(address_, limits_, this, [this](const FetchResult &result) { onFetched(result); });
}

void PriceListCheck::onFetched(const FetchResult &result)
{
    // Fires on every return below, and after newerPriceListPublished when there is news.
    const auto over = qScopeGuard([this] { emit finished(); });
    if (!result.succeeded) {
        qCDebug(PriceListCheckLog) << "no notice:" << result.failure;
        return;
    }
    QString why;
    const std::optional<ReleaseNotice> notice = ReadReleaseNotice(result.body, &why);
    if (!notice) {
        qCDebug(PriceListCheckLog) << "not a notice of a release:" << why;
        return;
    }
    const QString published = QString::fromStdString(notice->version.Text());
    const std::optional<ReleaseVersion> own = ReleaseVersion::Read(ownVersion_.toStdString());
    // An own version that cannot be read counts as no news, and so does an equal one: 2027.1
    // against 2027.1 ends here.
    if (!own || notice->version <= *own) {
        qCDebug(PriceListCheckLog) << "the newest release is" << published << "- this program is" << ownVersion_;
        return;
    }
    qCDebug(PriceListCheckLog) << "release" << published << "is newer than this program";
    emit newerPriceListPublished(QString::fromStdString(notice->priceList.Text()));
}

}  // namespace kwaro::update
