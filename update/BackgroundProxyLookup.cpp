#include "update/BackgroundProxyLookup.h"

#include <QMetaObject>

#include <mutex>
#include <thread>
#include <utility>

namespace kwaro::update {

// Where a look-up's thread leaves its answer: the receiver while it lives.
// The thread holds the mutex while it posts, and the receiver's owner
// clears the receiver under it, so nothing is ever posted to an object
// being destroyed; an answer posted just before is dropped by Qt with the
// object.
struct BackgroundProxyLookup::Mailbox {
    std::mutex mutex;
    QObject *receiver = nullptr;
};

BackgroundProxyLookup::BackgroundProxyLookup(QObject *receiver) : mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->receiver = receiver;
}

BackgroundProxyLookup::~BackgroundProxyLookup()
{
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->receiver = nullptr;
}

void BackgroundProxyLookup::lookUp(const QUrl &address, std::function<void(const QList<QNetworkProxy> &)> found)
{
    // Detached: nothing waits for it, not even the program's end (after a
    // check, main ends the process without the libraries' ends).
    std::thread([mailbox = mailbox_, address, found = std::move(found)] {
        QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(address));
        if (proxies.isEmpty())
            proxies.append(QNetworkProxy(QNetworkProxy::NoProxy));
        const std::lock_guard lock(mailbox->mutex);
        if (mailbox->receiver)
            QMetaObject::invokeMethod(
                mailbox->receiver, [found, proxies] { found(proxies); }, Qt::QueuedConnection);
    }).detach();
}

}  // namespace kwaro::update
