// Which redirects the fetch of the notice follows, hop by hop: within the
// maker's domain in either direction between its names, never from https
// back to http, never to a name that only looks like the maker's.

#include "update/RedirectRule.h"

#include <QTest>

using kwaro::update::RedirectFollowed;

class RedirectRuleTest : public QObject
{
    Q_OBJECT

private slots:
    void hops_data();
    void hops();
};

void RedirectRuleTest::hops_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("siteDomain");
    QTest::addColumn<bool>("followed");

    const auto row = [&](const char *name, const char *from, const char *to, bool followed,
                         const QString &domain = QStringLiteral("kwaro.pl")) {
        QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(to) << domain << followed;
    };
    row("http to https, the same host", "http://www.kwaro.pl/kwaro-latest.json",
        "https://www.kwaro.pl/kwaro-latest.json", true);
    row("another path of the same host", "http://www.kwaro.pl/kwaro-latest.json",
        "http://www.kwaro.pl/wydania/najnowsze.json", true);
    row("www to the bare domain", "http://www.kwaro.pl/kwaro-latest.json", "https://kwaro.pl/kwaro-latest.json", true);
    row("the bare domain to www", "https://kwaro.pl/kwaro-latest.json", "https://www.kwaro.pl/kwaro-latest.json", true);
    row("to another subdomain", "https://www.kwaro.pl/a.json", "https://pobieranie.kwaro.pl/a.json", true);
    row("names as DNS compares them", "http://WWW.Kwaro.PL./a.json", "https://kwaro.pl/a.json", true);
    row("https back to http, the same host", "https://www.kwaro.pl/a.json", "http://www.kwaro.pl/a.json", false);
    row("https back to http, another name", "https://kwaro.pl/a.json", "http://www.kwaro.pl/a.json", false);
    row("a look-alike before the domain", "http://www.kwaro.pl/a.json", "https://evil-kwaro.pl/a.json", false);
    row("the domain inside another", "http://www.kwaro.pl/a.json", "https://kwaro.pl.example.com/a.json", false);
    row("the domain as a user name", "http://www.kwaro.pl/a.json", "https://kwaro.pl@example.com/a.json", false);
    row("another site", "http://www.kwaro.pl/a.json", "http://example.com/a.json", false);
    row("no web address", "http://www.kwaro.pl/a.json", "ftp://www.kwaro.pl/a.json", false);
    row("a file", "http://www.kwaro.pl/a.json", "file:///etc/passwd", false);
    // Without a site domain (a notice elsewhere), the same host only.
    row("no domain: the same host", "http://127.0.0.1:8080/a.json", "http://127.0.0.1:8080/b.json", true, QString());
    row("no domain: another name", "http://www.kwaro.pl/a.json", "http://kwaro.pl/a.json", false, QString());
    // A notice off the maker's domain is not let onto it, nor the reverse.
    row("from elsewhere onto the domain", "http://127.0.0.1/a.json", "http://www.kwaro.pl/a.json", false);
}

void RedirectRuleTest::hops()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, siteDomain);
    QFETCH(bool, followed);

    QString why;
    QCOMPARE(RedirectFollowed(QUrl(from), QUrl(to), siteDomain, &why), followed);
    QCOMPARE(why.isEmpty(), followed);
    if (!followed)
        QVERIFY2(why.startsWith(QStringLiteral("redirected elsewhere")), qPrintable(why));
}

QTEST_GUILESS_MAIN(RedirectRuleTest)
#include "RedirectRuleTest.moc"
