// The check on a network whose proxy takes seconds to find (a PAC script
// served slowly, WPAD), through the real fetcher plugin: the system's
// look-up stands in as the application's proxy factory, and the test's own
// server as the proxy it finally names. The thread that started the check
// (the window's) goes on meanwhile, the fetch keeps its time limit, and its
// owner's end waits for nothing.

#include "support/CheckLog.h"
#include "support/LocalHttpServer.h"
#include "update/NoticeFetcherLoader.h"
#include "update/PriceListCheck.h"

#include <QElapsedTimer>
#include <QNetworkProxyFactory>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

using kwaro::testsupport::checkLog;
using kwaro::testsupport::KeepCheckLog;
using kwaro::testsupport::LocalHttpServer;
using kwaro::update::FetchLimits;
using kwaro::update::PriceListCheck;

namespace {

constexpr char OwnVersion[] = "2023.7";
// An address off this machine: Qt asks no proxy for 127.0.0.1.
const QString NoticeAddress = QStringLiteral("http://www.kwaro.pl/kwaro-latest.json");
constexpr int LookUpMs = 3000;
// The longest the window's thread may stay away from its events.
constexpr qint64 MostStallMs = 200;

// The system's look-up, as slow as a PAC script fetched from a slow server:
// it names PROXY after LookUpMs, or as soon as the test lets it.
class SlowProxyFactory : public QNetworkProxyFactory
{
public:
    explicit SlowProxyFactory(quint16 proxyPort) : proxyPort_(proxyPort) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override
    {
        ++asked;
        let.tryAcquire(1, LookUpMs);
        QList<QNetworkProxy> named{QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxyPort_)};
        ++answered;
        return named;
    }

    QSemaphore let;
    std::atomic<int> asked = 0;
    std::atomic<int> answered = 0;

private:
    quint16 proxyPort_;
};

// The longest time between two turns of this thread's event loop while it
// runs: a timer that should fire every 20 ms.
class StallWatch
{
public:
    StallWatch()
    {
        since_.start();
        QObject::connect(&ticks_, &QTimer::timeout, [this] { longest_ = std::max(longest_, since_.restart()); });
        ticks_.start(20);
    }
    qint64 longestMs() const { return longest_; }

private:
    QTimer ticks_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

}  // namespace

class SlowProxyLookupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void threadGoesOnWhileTheProxyIsLookedUp();
    void limitCoversTheLookUp();
    void ownerGoesAtOnceDuringTheLookUp();

private:
    kwaro::update::NoticeFetcher *fetcher_ = nullptr;
    std::unique_ptr<LocalHttpServer> proxy_;
    SlowProxyFactory *lookUp_ = nullptr;  // Qt's
};

void SlowProxyLookupTest::initTestCase()
{
    QString why;
    fetcher_ = kwaro::update::LoadNoticeFetcher(QStringLiteral(KWARO_NOTICE_FETCHER), &why);
    QVERIFY2(fetcher_, qPrintable(why));
    qInstallMessageHandler(KeepCheckLog);
}

void SlowProxyLookupTest::init()
{
    checkLog.clear();
    proxy_ = std::make_unique<LocalHttpServer>();
    proxy_->answer(NoticeAddress, LocalHttpServer::Ok(R"({"version": "2027.1", "price_list": "01.2027"})"));
    // Set after the plugin took the system's settings, as a test may.
    lookUp_ = new SlowProxyFactory(proxy_->url(QString()).port());
    QNetworkProxyFactory::setApplicationProxyFactory(lookUp_);
}

void SlowProxyLookupTest::cleanup()
{
    // No look-up left running into the next test, or the process's end.
    lookUp_->let.release(100);
    QTRY_COMPARE(lookUp_->answered.load(), lookUp_->asked.load());
}

void SlowProxyLookupTest::threadGoesOnWhileTheProxyIsLookedUp()
{
    QObject owner;
    auto *check = new PriceListCheck(fetcher_, QUrl(NoticeAddress), QLatin1String(OwnVersion), &owner,
                                     FetchLimits{LookUpMs + 3000, 4096});
    QSignalSpy news(check, &PriceListCheck::newerPriceListPublished);
    QSignalSpy finished(check, &PriceListCheck::finished);
    StallWatch watch;
    check->start();
    QVERIFY(finished.wait(LookUpMs + 5000));

    QVERIFY2(watch.longestMs() <= MostStallMs,
             qPrintable(QStringLiteral("the thread stood still for %1 ms").arg(watch.longestMs())));
    QCOMPARE(lookUp_->asked.load(), 1);
    // Through the proxy the look-up named.
    QCOMPARE(news.size(), 1);
    QCOMPARE(news.first().first().toString(), QStringLiteral("01.2027"));
    QCOMPARE(proxy_->requests.size(), 1);
    QVERIFY2(proxy_->requests.first().startsWith("GET " + NoticeAddress.toLatin1() + " HTTP/1.1"),
             proxy_->requests.first().constData());
}

void SlowProxyLookupTest::limitCoversTheLookUp()
{
    constexpr int LimitMs = 1000;
    QObject owner;
    auto *check =
        new PriceListCheck(fetcher_, QUrl(NoticeAddress), QLatin1String(OwnVersion), &owner, FetchLimits{LimitMs, 4096});
    QSignalSpy news(check, &PriceListCheck::newerPriceListPublished);
    QSignalSpy finished(check, &PriceListCheck::finished);
    QElapsedTimer took;
    took.start();
    check->start();
    QVERIFY(finished.wait(LookUpMs + 5000));

    QVERIFY2(took.elapsed() < LookUpMs, qPrintable(QStringLiteral("ended after %1 ms").arg(took.elapsed())));
    QVERIFY(news.isEmpty());
    QVERIFY2(checkLog.join(u'\n').contains(QStringLiteral("no answer within %1 ms").arg(LimitMs)),
             qPrintable(checkLog.join(u'\n')));
    QCOMPARE(lookUp_->answered.load(), 0);

    // Its answer, when it comes, asks nothing more of anyone.
    lookUp_->let.release();
    QTRY_COMPARE(lookUp_->answered.load(), 1);
    QTest::qWait(100);
    QCOMPARE(proxy_->requests.size(), 0);
}

void SlowProxyLookupTest::ownerGoesAtOnceDuringTheLookUp()
{
    auto owner = std::make_unique<QObject>();
    auto *check = new PriceListCheck(fetcher_, QUrl(NoticeAddress), QLatin1String(OwnVersion), owner.get());
    check->start();
    QTRY_COMPARE(lookUp_->asked.load(), 1);

    // The window closes while the system is still looking.
    QElapsedTimer took;
    took.start();
    owner.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(took.elapsed() <= MostStallMs, qPrintable(QStringLiteral("the close took %1 ms").arg(took.elapsed())));

    // The look-up's answer and the fetch after it reach no one.
    checkLog.clear();
    lookUp_->let.release();
    QTRY_COMPARE(lookUp_->answered.load(), 1);
    QTRY_COMPARE(proxy_->answered, 1);
    QTest::qWait(100);
    QVERIFY2(checkLog.isEmpty(), qPrintable(checkLog.join(u'\n')));
}

QTEST_GUILESS_MAIN(SlowProxyLookupTest)
#include "SlowProxyLookupTest.moc"
