#include "update/NetworkNoticeFetcher.h"

#include "update/BackgroundProxyLookup.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace kwaro::update {
namespace {

constexpr int MostRedirects = 3;

// One fetch: its own access manager, so nothing (connections, cookies, a
// cache) outlives it. It belongs to no one: when its owner goes (the window
// closes) it only stops telling, and ends by itself, within its limit, or
// with the process. Taking it down then would wait for Qt Network's thread,
// and the window's close with it.
//
// Each address it asks (the notice's, then a redirect's) first has its
// proxy looked up in the background; the time limit runs from the start,
// over the look-ups too.
class NoticeRequest : public QObject
{
public:
    NoticeRequest(const QUrl &address, const FetchLimits &limits, QObject *owner,
                  std::function<void(const FetchResult &)> done)
        : owner_(owner), address_(address), limits_(limits), done_(std::move(done)), proxyLookup_(this)
    {
        manager_.setProxyFactory(proxies_);
        // The transfer timeout starts anew with every byte; a server that
        // sends a byte a second, or a proxy look-up that never ends, is
        // stopped by the whole fetch's limit.
        QTimer::singleShot(limits.timeoutMs, this,
                           [this] { fail(QStringLiteral("no answer within %1 ms").arg(limits_.timeoutMs)); });
        proxyLookup_.lookUp(address, [this](const QList<QNetworkProxy> &proxies) { send(proxies); });
    }

private:
    void send(const QList<QNetworkProxy> &proxies)
    {
        if (finished_)
            return;
        proxies_->use(proxies);
        QNetworkRequest request(address_);
        // What the program sends is the GET of the file and nothing of the
        // user: no cookies kept, nothing cached, the program's own language
        // where Qt would send the system's.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setRawHeader("Accept-Language", "pl");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(MostRedirects);
        request.setTransferTimeout(limits_.timeoutMs);

        reply_ = manager_.get(request);
        connect(reply_, &QNetworkReply::redirected, this, &NoticeRequest::onRedirected);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &NoticeRequest::onMetaData);
        connect(reply_, &QNetworkReply::readyRead, this, &NoticeRequest::onReadyRead);
        connect(reply_, &QNetworkReply::finished, this, &NoticeRequest::onFinished);
    }

    void onRedirected(const QUrl &target)
    {
        const QUrl next = reply_->url().resolved(target);
        const bool sameHost = next.host().compare(address_.host(), Qt::CaseInsensitive) == 0;
        const bool noDowngrade = next.scheme() == address_.scheme() || next.scheme() == QLatin1String("https");
        if (!sameHost || !noDowngrade ||
            (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https"))) {
            fail(QStringLiteral("redirected elsewhere: %1").arg(next.toString()));
            return;
        }
        // The reply waits for the word to go on; the new address may have a
        // proxy of its own (a PAC script decides per address).
        proxyLookup_.lookUp(next, [this](const QList<QNetworkProxy> &proxies) {
            if (finished_)
                return;
            proxies_->use(proxies);
            emit reply_->redirectAllowed();
        });
    }

    void onMetaData()
    {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits_.mostBytes)
            fail(
                QStringLiteral("the answer is %1 bytes, more than %2").arg(length.toLongLong()).arg(limits_.mostBytes));
    }

    void onReadyRead()
    {
        body_ += reply_->read(limits_.mostBytes + 1 - body_.size());
        if (body_.size() > limits_.mostBytes)
            fail(QStringLiteral("the answer is more than %1 bytes").arg(limits_.mostBytes));
    }

    void onFinished()
    {
        if (finished_)
            return;
        if (reply_->error() != QNetworkReply::NoError) {
            fail(reply_->errorString());
            return;
        }
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            fail(QStringLiteral("HTTP status %1").arg(status));
            return;
        }
        onReadyRead();
        if (finished_)
            return;
        finish({true, body_, QString()});
    }

    void fail(const QString &failure) { finish({false, QByteArray(), failure}); }

    // Ends the fetch once: the reply stops, DONE hears of it, and the
    // request goes.
    void finish(const FetchResult &result)
    {
        if (std::exchange(finished_, true))
            return;
        if (QNetworkReply *reply = std::exchange(reply_, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
        const auto done = std::move(done_);
        deleteLater();
        if (owner_)
            done(result);
    }

    QPointer<QObject> owner_;
    QNetworkAccessManager manager_;
    LookedUpProxies *proxies_ = new LookedUpProxies;  // the manager's
    QNetworkReply *reply_ = nullptr;
    QUrl address_;
    FetchLimits limits_;
    std::function<void(const FetchResult &)> done_;
    QByteArray body_;
    bool finished_ = false;
    BackgroundProxyLookup proxyLookup_;
};

}  // namespace

NetworkNoticeFetcher::NetworkNoticeFetcher()
{
    // The proxy the system is set to use: the environment's on Linux
    // (http_proxy, or the desktop's through libproxy), Windows' own there.
    // Set once, as the plugin loads, never while a look-up runs: Qt holds
    // its proxy settings' lock through every look-up.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

void NetworkNoticeFetcher::fetch(const QUrl &address, const FetchLimits &limits, QObject *owner,
                                 std::function<void(const FetchResult &)> done)
{
    new NoticeRequest(address, limits, owner, std::move(done));
}

}  // namespace kwaro::update
