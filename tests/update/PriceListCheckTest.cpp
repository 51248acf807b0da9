// The check for a newer release, through the real fetcher plugin, against a
// web server of the test's own: only a notice of a newer release, read
// whole, brings news; every other answer, or none, ends the check with a
// line in the debug output and nothing else. And what it sends.

#include "support/CheckLog.h"
#include "support/LocalHttpServer.h"
#include "update/NoticeFetcherLoader.h"
#include "update/PriceListCheck.h"
#include "update/ReleaseNotice.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using kwaro::testsupport::checkLog;
using kwaro::testsupport::KeepCheckLog;
using kwaro::testsupport::LocalHttpServer;
using kwaro::update::FetchLimits;
using kwaro::update::PriceListCheck;

// Runs whole checks against a local server that gives prepared answers, and tests the notice
// reader by itself on raw bytes. The helper check() starts one PriceListCheck, turns the event
// loop until it has finished, and returns the price list it reported. A test then compares that
// result, the requests the server recorded and the lines in checkLog. The fetcher and the log are
// shared by the whole class, so the fetcher has to be loaded first and the log emptied before each
// run.
Q_DECLARE_METATYPE(LocalHttpServer::Answer)

namespace {

// The rows below count as newer, same or older relative to this version; changing it means going
// through them again.
constexpr char OwnVersion[] = "2023.7";
const QString NoticePath = QStringLiteral("/kwaro-latest.json");
// Short enough for a test, long enough for a busy machine's first answer.
constexpr FetchLimits TestLimits{3000, 4096};

// The arguments are pasted in without escaping, so a quote or backslash in one would break the
// JSON.
QByteArray Notice(const char *version, const char *priceList)
{
    return QByteArrayLiteral("{\"version\": \"") + version + "\", \"price_list\": \"" + priceList +
           "\", \"release_date\": \"2027-01-15\"}";
}

}  // namespace

class PriceListCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each data row as well, so a line found in the log belongs to the
    // row being run.
    void init() { checkLog.clear(); }

    void answers_data();
    void answers();
    void redirectElsewhereIsNotFollowed();
    void refusedConnectionEndsTheCheck();
    void answerAfterTheOwnerIsGoneIsNotHeard();
    void sendsThePlainRequestOnly();
    void readsOnlyWholeNotices_data();
    void readsOnlyWholeNotices();
    void readsTheNoticeAReleaseWrites();

private:
    // Runs one check of ADDRESS to its end; the price list it reported, or
    // "" for none.
    QString check(const QUrl &address, const FetchLimits &limits = TestLimits);

    kwaro::update::NoticeFetcher *fetcher_ = nullptr;
};

// When this fails, Qt Test runs none of the test functions, so they need not check fetcher_ for
// null.
void PriceListCheckTest::initTestCase()
{
    QString why;
    fetcher_ = kwaro::update::LoadNoticeFetcher(QStringLiteral(KWARO_NOTICE_FETCHER), &why);
    QVERIFY2(fetcher_, qPrintable(why));
    qInstallMessageHandler(KeepCheckLog);
}

QString PriceListCheckTest::check(const QUrl &address, const FetchLimits &limits)
{
    QObject owner;
    auto *check = new PriceListCheck(fetcher_, address, QLatin1String(OwnVersion), &owner, limits);
    // Both spies must be connected before start(), or an early signal would go uncounted.
    QSignalSpy news(check, &PriceListCheck::newerPriceListPublished);
    QSignalSpy finished(check, &PriceListCheck::finished);
    // The check runs in the background: the event loop goes on at once.
    bool loopRan = false;
    // Queued before start(), this fires on the loop's first turn. Had start() blocked until the
    // check was over, finished would already hold a signal and loopRan would stay false.
    QTimer::singleShot(0, &owner, [&] { loopRan = finished.isEmpty(); });
    check->start();
    // On failure QVERIFY does a plain return, which a function returning QString cannot compile;
    // the lambda takes that return, and the failure is still recorded. The extra 5 seconds let the
    // fetch's own limit strike first: 3000 + 5000 = 8000 ms with TestLimits.
    [&] { QVERIFY(finished.wait(limits.timeoutMs + 5000)); }();
    [&] { QVERIFY2(loopRan, "the event loop did not run while the check waited"); }();
    [&] { QVERIFY(news.size() <= 1); }();
    // The first signal's argument list, then its first argument.
    return news.isEmpty() ? QString() : news.first().first().toString();
}

void PriceListCheckTest::answers_data()
{
    // Qt Test stores row values by meta type, hence the Q_DECLARE_METATYPE for Answer above.
    QTest::addColumn<LocalHttpServer::Answer>("answer");
    QTest::addColumn<QString>("news");  // the price list reported; "" for none

    const QByteArray newer = Notice("2027.1", "01.2027");
    QByteArray wholeAtTheLimit = newer;
    // JSON allows blanks after the closing brace, so the padded notice of exactly 4096 bytes is
    // still valid and size alone decides.
    wholeAtTheLimit.append(QByteArray(TestLimits.mostBytes - newer.size(), ' '));

    QTest::newRow("newer") << LocalHttpServer::Ok(newer) << "01.2027";
    QTest::newRow("a corrected release of this list") << LocalHttpServer::Ok(Notice("2023.7.1", "07.2023"))
                                                      << "07.2023";
    // The parts compare as numbers: 10 is above 7, though as text "2023.10" would sort before
    // "2023.7".
    QTest::newRow("newer, two digits of month") << LocalHttpServer::Ok(Notice("2023.10", "10.2023")) << "10.2023";
    QTest::newRow("newer, exactly the most bytes") << LocalHttpServer::Ok(wholeAtTheLimit) << "01.2027";
    QTest::newRow("the same") << LocalHttpServer::Ok(Notice("2023.7", "07.2023")) << "";
    // A missing third part counts as 0, so this is no news.
    QTest::newRow("the same, written longer") << LocalHttpServer::Ok(Notice("2023.7.0", "07.2023")) << "";
    QTest::newRow("older") << LocalHttpServer::Ok(Notice("2022.12", "12.2022")) << "";
    QTest::newRow("malformed") << LocalHttpServer::Ok("{\"version\": \"2027.1\", \"price_list\": ") << "";
    QTest::newRow("not JSON") << LocalHttpServer::Ok("<html>Nowy cennik!</html>") << "";
    // Version 2027.1 belongs to list 01.2027; a notice whose two fields contradict each other is
    // refused even though its version is newer.
    QTest::newRow("version and list disagree") << LocalHttpServer::Ok(Notice("2027.1", "07.2023")) << "";
    QTest::newRow("a list that is no date") << LocalHttpServer::Ok(Notice("2027.1", "styczeń 2027")) << "";
    // One blank more than the row that passes: 4097 bytes against 4096.
    QTest::newRow("too big, as its length says") << LocalHttpServer::Ok(wholeAtTheLimit + ' ') << "";
    // With no length to refuse beforehand, the limit has to be applied to the bytes as they
    // arrive, here 65536 of them.
    QTest::newRow("too big, no length said") << LocalHttpServer::Unsized(64 * 1024) << "";
    QTest::newRow("404") << LocalHttpServer::Status(404) << "";
    QTest::newRow("500") << LocalHttpServer::Status(500) << "";
    QTest::newRow("204") << LocalHttpServer::Status(204) << "";
    QTest::newRow("silent past the limit") << LocalHttpServer::Answer{{}, true} << "";
    // A byte every 100 ms never stalls long enough for a transfer timeout;
    // the whole fetch's limit ends it.
    QTest::newRow("a trickle past the limit") << LocalHttpServer::Answer{LocalHttpServer::Ok(newer).bytes, false, 100}
                                              << "";
}

void PriceListCheckTest::answers()
{
    QFETCH(LocalHttpServer::Answer, answer);
    QFETCH(QString, news);

    LocalHttpServer server;
    server.answer(NoticePath, answer);
    QCOMPARE(check(server.url(NoticePath)), news);
    // One request also for the failing answers: a check does not try again.
    QCOMPARE(server.requests.size(), 1);
    // Rows such as "the same" and "older" come here too, so an ordinary check without news must
    // also leave a line.
    if (news.isEmpty())
        QVERIFY2(!checkLog.isEmpty(), "the failure is not in the debug output");
}

void PriceListCheckTest::redirectElsewhereIsNotFollowed()
{
    LocalHttpServer server;
    // The same server under another host name stands for another host.
    QUrl elsewhere = server.url(QStringLiteral("/gdzie-indziej.json"));
    elsewhere.setHost(QStringLiteral("localhost"));
    server.answer(NoticePath, LocalHttpServer::Redirect(elsewhere));
    // A good notice waits at the other address, so following the redirect would show up as news
    // and as a second request.
    server.answer(elsewhere.path(), LocalHttpServer::Ok(Notice("2027.1", "01.2027")));
    QCOMPARE(check(server.url(NoticePath)), QString());
    QCOMPARE(server.requests.size(), 1);
    // Tells this refusal from a check that ended without news for another reason.
    QVERIFY2(checkLog.join(u'\n').contains(QStringLiteral("redirected elsewhere")), qPrintable(checkLog.join(u'\n')));

    // On the notice's own host a move of the file is followed.
    server.requests.clear();
    server.answer(NoticePath, LocalHttpServer::Redirect(server.url(QStringLiteral("/wydania/najnowsze.json"))));
    server.answer(QStringLiteral("/wydania/najnowsze.json"), LocalHttpServer::Ok(Notice("2027.1", "01.2027")));
    QCOMPARE(check(server.url(NoticePath)), QStringLiteral("01.2027"));
    // The notice's address and the place it moved to.
    QCOMPARE(server.requests.size(), 2);
}

void PriceListCheckTest::refusedConnectionEndsTheCheck()
{
    const QUrl nobody(QStringLiteral("http://127.0.0.1:%1/kwaro-latest.json").arg(kwaro::testsupport::RefusingPort()));
    QCOMPARE(check(nobody), QString());
    QVERIFY(!checkLog.isEmpty());
}

void PriceListCheckTest::answerAfterTheOwnerIsGoneIsNotHeard()
{
    LocalHttpServer server;
    // At 5 ms a byte the answer takes over 350 ms, which leaves time to destroy the owner in the
    // middle of it.
    server.answer(NoticePath, LocalHttpServer::Answer{LocalHttpServer::Ok(Notice("2027.1", "01.2027")).bytes, false, 5});
    auto owner = std::make_unique<QObject>();
    auto *check = new PriceListCheck(fetcher_, server.url(NoticePath), QLatin1String(OwnVersion), owner.get());
    check->start();
    // Without this wait the owner could go before the fetch had reached the server, and no answer
    // would be on its way.
    QTRY_COMPARE(server.requests.size(), 1);
    // The window closes while the answer is on its way: the program may end
    // at once, without waiting for the fetch.
    owner.reset();
    // Must hold although the owner is gone, so it cannot depend on the owner being alive.
    QVERIFY(kwaro::update::AnyCheckStarted());
    // The answer comes all the same, and no one hears of it.
    checkLog.clear();
    QTRY_COMPARE(server.answered, 1);
    // The server being done does not mean the fetcher is; the pause gives a late line time to
    // reach the log.
    QTest::qWait(100);
    QVERIFY2(checkLog.isEmpty(), qPrintable(checkLog.join(u'\n')));
}

void PriceListCheckTest::sendsThePlainRequestOnly()
{
    LocalHttpServer server;
    server.answer(NoticePath, LocalHttpServer::Ok(Notice("2023.7", "07.2023")));
    check(server.url(NoticePath));
    QCOMPARE(server.requests.size(), 1);
    // Header lines end in CR LF, so each piece keeps a CR that trimmed() removes.
    const QList<QByteArray> lines = server.requests.first().split('\n');
    QCOMPARE(lines.first().trimmed(), QByteArrayLiteral("GET /kwaro-latest.json HTTP/1.1"));
    // HTTP's own headers, nothing of the user, the computer or the program.
    const QList<QByteArray> allowed = {"host",       "connection",    "accept-encoding", "accept-language",
                                       "user-agent", "cache-control", "pragma"};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        // Header names ignore case, hence toLower(). A line without a colon is taken whole, since
        // left(-1) returns everything, and then fails the list below.
        const QByteArray name = line.left(line.indexOf(':')).toLower();
        QVERIFY2(allowed.contains(name), server.requests.first().constData());
        // A header in the list may be absent; its value is checked just when it is sent.
        if (name == "accept-language")
            QCOMPARE(line, QByteArrayLiteral("Accept-Language: pl"));
        if (name == "user-agent")
            QVERIFY2(!line.contains("kwaro") && !line.contains(OwnVersion), line.constData());
    }
}

void PriceListCheckTest::readsOnlyWholeNotices_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("version");  // "" when refused

    QTest::newRow("the release's own file") << QByteArray(R"({"version": "2027.1", "price_list": "01.2027",
        "release_date": "2027-01-15", "packages": [{"file": "kwaro_2027.1_amd64.deb", "sha256": "00"}]})")
                                            << "2027.1";
    QTest::newRow("other fields are never read")
        << QByteArray(R"({"version": "2027.1", "price_list": "01.2027", "download_page": "http://example.invalid/"})")
        << "2027.1";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("an array") << QByteArray(R"(["2027.1", "01.2027"])") << "";
    QTest::newRow("no price list") << QByteArray(R"({"version": "2027.1"})") << "";
    // As a JSON number 2023.10 would equal 2023.1, so the version has to be a string.
    QTest::newRow("a number for a version") << QByteArray(R"({"version": 2027.1, "price_list": "01.2027"})") << "";
    QTest::newRow("a version with words") << QByteArray(R"({"version": "2027.1 beta", "price_list": "01.2027"})")
                                          << "";
    // The whole string must be a date; one that merely begins with a date is refused.
    QTest::newRow("a caption for a date")
        << QByteArray(R"({"version": "2027.1", "price_list": "01.2027 <b>PILNE</b>"})") << "";
    QTest::newRow("a version of another list") << QByteArray(R"({"version": "2027.2", "price_list": "01.2027"})")
                                               << "";
}

void PriceListCheckTest::readsOnlyWholeNotices()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, version);

    QString why;
    const auto notice = kwaro::update::ReadReleaseNotice(bytes, &why);
    // A refused notice becomes "", so one comparison covers both outcomes.
    QCOMPARE(notice ? QString::fromStdString(notice->version.Text()) : QString(), version);
    // The reason is filled in exactly when the notice is refused.
    QCOMPARE(why.isEmpty(), !version.isEmpty());
}

void PriceListCheckTest::readsTheNoticeAReleaseWrites()
{
    // This file's path and the values expected from it come from build definitions, so the reader
    // is held to the notice really written and not to a copy of its format here.
    QFile written(QStringLiteral(KWARO_RELEASE_NOTICE));
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(written.fileName()));
    QString why;
    const auto notice = kwaro::update::ReadReleaseNotice(written.readAll(), &why);
    QVERIFY2(notice, qPrintable(why));
    QCOMPARE(QString::fromStdString(notice->version.Text()), QStringLiteral(KWARO_PRICE_LIST_VERSION));
    QCOMPARE(QString::fromStdString(notice->priceList.Text()), QStringLiteral(KWARO_PRICE_LIST));
}

// Creates a QCoreApplication, whose event loop the waits and timers need, without requiring a
// display.
QTEST_GUILESS_MAIN(PriceListCheckTest)
#include "PriceListCheckTest.moc"
