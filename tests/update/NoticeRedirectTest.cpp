// The notice's redirects as the maker's site may send them, through the
// real fetcher plugin: the test's proxy (maker_sites.py, which runs this
// test) answers for www.kwaro.pl, kwaro.pl and their look-alikes alike, and
// ends https in TLS with a certificate of an authority this test alone
// trusts. Each case is a chain of hops; the check hears of the newer
// release at the end of a chain it follows, and of nothing otherwise, with
// the reason in the debug output.

#include "support/CheckLog.h"
#include "update/NoticeFetcherLoader.h"
#include "update/PriceListCheck.h"

#include <QNetworkProxyFactory>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

using kwaro::testsupport::checkLog;
using kwaro::testsupport::KeepCheckLog;
using kwaro::update::FetchLimits;
using kwaro::update::PriceListCheck;

namespace {

constexpr char OwnVersion[] = "2023.7";
// The site's answer at the end of a chain (maker_sites.py).
const QString NewerPriceList = QStringLiteral("01.2999");
constexpr FetchLimits TestLimits{10000, 4096, kwaro::update::MakerDomain};

// The address that redirects to TO.
QString Hop(const QString &at, const QString &to)
{
    return at + QStringLiteral("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(to));
}

// The chain of addresses AT[0] -> AT[1] -> ... -> the notice at the last.
QUrl Chain(const QStringList &at)
{
    QString address = at.last() + QStringLiteral("/notice");
    for (qsizetype k = at.size() - 2; k >= 0; --k)
        address = Hop(at[k], address);
    return QUrl(address);
}

// Every address through the one proxy, as the system's setting would name it.
class TheProxy : public QNetworkProxyFactory
{
public:
    explicit TheProxy(const QNetworkProxy &proxy) : proxy_(proxy) {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override { return {proxy_}; }

private:
    QNetworkProxy proxy_;
};

}  // namespace

class NoticeRedirectTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { checkLog.clear(); }
    void chains_data();
    void chains();

private:
    kwaro::update::NoticeFetcher *fetcher_ = nullptr;
};

void NoticeRedirectTest::initTestCase()
{
    const QString proxy = qEnvironmentVariable("KWARO_TEST_SITES_PROXY");
    if (proxy.isEmpty())
        QSKIP("run by tests/update/maker_sites.py, which gives the sites' proxy");
    QString why;
    fetcher_ = kwaro::update::LoadNoticeFetcher(QStringLiteral(KWARO_NOTICE_FETCHER), &why);
    QVERIFY2(fetcher_, qPrintable(why));
    qInstallMessageHandler(KeepCheckLog);
    // After the plugin: it sets the system's proxies as it loads.
    const QStringList where = proxy.split(u':');
    QNetworkProxyFactory::setApplicationProxyFactory(
        new TheProxy(QNetworkProxy(QNetworkProxy::HttpProxy, where.first(), where.last().toUShort())));
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> authority = QSslCertificate::fromData(qgetenv("KWARO_TEST_SITES_CA"));
    QCOMPARE(authority.size(), 1);
    trusting.addCaCertificates(authority);
    QSslConfiguration::setDefaultConfiguration(trusting);
}

void NoticeRedirectTest::chains_data()
{
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<bool>("followed");

    const QString www = QStringLiteral("http://www.kwaro.pl"), wwwTls = QStringLiteral("https://www.kwaro.pl");
    const QString bare = QStringLiteral("http://kwaro.pl"), bareTls = QStringLiteral("https://kwaro.pl");
    QTest::newRow("no redirect, over TLS") << Chain({wwwTls}) << true;
    QTest::newRow("http -> https, the same host") << Chain({www, wwwTls}) << true;
    QTest::newRow("www -> the bare domain") << Chain({www, bareTls}) << true;
    QTest::newRow("the bare domain -> www") << Chain({bare, wwwTls}) << true;
    QTest::newRow("three hops") << Chain({www, wwwTls, bareTls, wwwTls}) << true;
    // Back to a host asked before in the same fetch (Qt's own following
    // failed these through a proxy).
    QTest::newRow("www -> the bare domain -> www, over TLS") << Chain({wwwTls, bareTls, wwwTls}) << true;
    QTest::newRow("twice on the same host over TLS") << Chain({www, wwwTls, wwwTls}) << true;
    QTest::newRow("four hops") << Chain({www, wwwTls, bareTls, wwwTls, bareTls}) << false;
    QTest::newRow("http -> https -> http") << Chain({www, wwwTls, www}) << false;
    QTest::newRow("http -> https -> http, the bare domain") << Chain({www, bareTls, bare}) << false;
    QTest::newRow("to a look-alike") << Chain({www, QStringLiteral("https://evil-kwaro.pl")}) << false;
    QTest::newRow("to a name ending in the domain's")
        << Chain({www, QStringLiteral("https://kwaro.pl.example.com")}) << false;
}

void NoticeRedirectTest::chains()
{
    QFETCH(QUrl, address);
    QFETCH(bool, followed);

    QObject owner;
    auto *check = new PriceListCheck(fetcher_, address, QLatin1String(OwnVersion), &owner, TestLimits);
    QSignalSpy news(check, &PriceListCheck::newerPriceListPublished);
    QSignalSpy finished(check, &PriceListCheck::finished);
    check->start();
    QVERIFY(finished.wait(TestLimits.timeoutMs + 5000));
    const QString log = checkLog.join(u'\n');
    QVERIFY2(news.size() == (followed ? 1 : 0), qPrintable(log));
    if (followed) {
        QCOMPARE(news.first().first().toString(), NewerPriceList);
    } else {
        QVERIFY2(log.contains(QStringLiteral("redirected")), qPrintable(log));
    }
}

QTEST_GUILESS_MAIN(NoticeRedirectTest)
#include "NoticeRedirectTest.moc"
