#include "update/NetworkNoticeFetcher.h"

#include "update/BackgroundProxyLookup.h"
#include "update/RedirectRule.h"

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

// One fetch: its own access managers, so nothing (connections, cookies, a
// cache) outlives it. It belongs to no one: when its owner goes (the window
// closes) it only stops telling, and ends by itself, within its limit, or
// with the process. Taking it down then would wait for Qt Network's thread,
// and the window's close with it.
//
// Redirects are followed here, not by Qt: each hop is held to the one
// before it (RedirectRule.h) and asked on a manager of its own, a fresh
// connection. Qt 6.4's own following, through a proxy, failed the second
// request to a host it had tunnelled to already in the same fetch (seen:
// http://www -> https://www -> https://www ended with no status, "HTTP
// status 100"). Each address asked first has its proxy looked up in the
// background; the time limit runs from the start, over all hops and
// look-ups.
class NoticeRequest : public QObject
{
public:
    NoticeRequest(const QUrl &address, const FetchLimits &limits, QObject *owner,
                  std::function<void(const FetchResult &)> done)
        : owner_(owner), hop_(address), limits_(limits), done_(std::move(done)), proxyLookup_(this)
    {
        // The transfer timeout starts anew with every byte; a server that
        // sends a byte a second, or a proxy look-up that never ends, is
        // stopped by the whole fetch's limit.
        QTimer::singleShot(limits.timeoutMs, this,
                           [this] { fail(QStringLiteral("no answer within %1 ms").arg(limits_.timeoutMs)); });
        lookUpAndSend();
    }

private:
    void lookUpAndSend()
    {
        proxyLookup_.lookUp(hop_, [this](const QList<QNetworkProxy> &proxies) { send(proxies); });
    }

    void send(const QList<QNetworkProxy> &proxies)
    {
        if (finished_)
            return;
        // Managers of earlier hops stay until the fetch ends: taking one
        // down waits for Qt Network's thread.
        auto *manager = new QNetworkAccessManager(this);
        auto *looked = new LookedUpProxies;
        looked->use(proxies);
        manager->setProxyFactory(looked);
        QNetworkRequest request(hop_);
        // What the program sends is the GET of the file and nothing of the
        // user: no cookies kept, nothing cached, the program's own language
        // where Qt would send the system's.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setRawHeader("Accept-Language", "pl");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(limits_.timeoutMs);

        body_.clear();
        reply_ = manager->get(request);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &NoticeRequest::onMetaData);
        connect(reply_, &QNetworkReply::readyRead, this, &NoticeRequest::onReadyRead);
        connect(reply_, &QNetworkReply::finished, this, &NoticeRequest::onFinished);
    }

    // A redirect's target, to ask next, or nothing when the answer is none.
    static bool IsRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

    void followRedirect()
    {
        const QVariant target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute);
        const QUrl next = hop_.resolved(target.toUrl());
        if (!target.isValid()) {
            fail(QStringLiteral("a redirect to nowhere"));
            return;
        }
        if (redirects_ == MostRedirects) {
            fail(QStringLiteral("redirected more than %1 times").arg(MostRedirects));
            return;
        }
        QString why;
        if (!RedirectFollowed(hop_, next, QString::fromUtf8(limits_.siteDomain), &why)) {
            fail(why);
            return;
        }
        ++redirects_;
        hop_ = next;
        dropReply();
        lookUpAndSend();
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
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (IsRedirect(status) && reply_->error() == QNetworkReply::NoError) {
            followRedirect();
            return;
        }
        if (reply_->error() != QNetworkReply::NoError) {
            fail(reply_->errorString());
            return;
        }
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

    // The reply asked last, stopped and gone.
    void dropReply()
    {
        if (QNetworkReply *reply = std::exchange(reply_, nullptr)) {
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }

    // Ends the fetch once: the reply stops, DONE hears of it, and the
    // request goes.
    void finish(const FetchResult &result)
    {
        if (std::exchange(finished_, true))
            return;
        dropReply();
        const auto done = std::move(done_);
        deleteLater();
        if (owner_)
            done(result);
    }

    QPointer<QObject> owner_;
    QNetworkReply *reply_ = nullptr;
    QUrl hop_;  // the address asked last: the notice's, then each redirect's
    int redirects_ = 0;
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
