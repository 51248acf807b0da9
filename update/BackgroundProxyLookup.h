#pragma once
// The system's proxy for an address, found on a thread of its own. Qt asks
// for it on the thread that sends the request, and the system can take
// seconds to answer: libproxy fetching and running a PAC script, WinHTTP
// looking for WPAD. The window's thread sends the request, so it would
// hang for that long on exactly the office networks that use them.

#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace kwaro::update {

class BackgroundProxyLookup
{
public:
    // Answers are given on RECEIVER's thread, while RECEIVER exists.
    explicit BackgroundProxyLookup(QObject *receiver);
    // A look-up still running goes on to its end, and its answer is dropped.
    ~BackgroundProxyLookup();
    BackgroundProxyLookup(const BackgroundProxyLookup &) = delete;
    BackgroundProxyLookup &operator=(const BackgroundProxyLookup &) = delete;

    // Asks for the proxies of ADDRESS, as the application's proxy factory
    // (the system's, unless a test set its own) gives them; FOUND gets them
    // later, in order of preference, unless this lookup has gone by then.
    void lookUp(const QUrl &address, std::function<void(const QList<QNetworkProxy> &)> found);

private:
    struct Mailbox;
    std::shared_ptr<Mailbox> mailbox_;
};

// Hands a request the proxies looked up for it: a manager with this
// factory never asks the system on its own thread.
class LookedUpProxies : public QNetworkProxyFactory
{
public:
    void use(const QList<QNetworkProxy> &proxies) { proxies_ = proxies; }
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override { return proxies_; }

private:
    QList<QNetworkProxy> proxies_{QNetworkProxy(QNetworkProxy::NoProxy)};
};

}  // namespace kwaro::update
