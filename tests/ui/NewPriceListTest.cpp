// The window's news of a newer price list, from a web server of the test's
// own through the real fetcher plugin: the entry "Nowy cennik ..." after
// "Kontakt" for a newer release alone, opening the program's own download
// page whatever the notice holds; the window answering while the server
// does not; the switch an administrator sets for every user.

#include "UiTestSupport.h"

#include "support/LocalHttpServer.h"
#include "ui/AdministratorSettings.h"
#include "ui/ApplicationIdentity.h"
#include "ui/NewPriceListEntry.h"
#include "ui/PriceListCheckStart.h"
#include "ui/ReleaseAddresses.h"
#include "update/NoticeFetcherLoader.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

using namespace kwaro::uitest;
using kwaro::testsupport::LocalHttpServer;

Q_DECLARE_METATYPE(LocalHttpServer::Answer)

namespace {

const QString NoticePath = QStringLiteral("/kwaro-latest.json");
// Newer than any version this program is built as, a trial's included.
const QByteArray NewerNotice = R"({"version": "2999.1", "price_list": "01.2999",
    "download_page": "http://example.invalid/pobierz", "url": "http://example.invalid/"})";

QStringList BarTexts(TForm1 *window)
{
    QStringList texts;
    for (const QAction *action : window->menuBar()->actions())
        texts.append(action->text());
    return texts;
}

}  // namespace

class NewPriceListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        fixture.setUp();
        fixture.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    }
    void cleanup() { fixture.tearDown(); }

    void newerReleaseShowsTheEntryOnceTheWindowIsUp();
    void noEntryWithoutNews_data();
    void noEntryWithoutNews();
    void windowAnswersWhileTheServerDoesNot();
    void administratorTurnsTheCheckOff_data();
    void administratorTurnsTheCheckOff();

private:
    WindowFixture fixture;
    kwaro::update::NoticeFetcher *fetcher_ = nullptr;
    // Made absolute before a test moves into its own folder: under Wine a
    // path from the root names the current folder's drive.
    QString fetcherFile_;
};

void NewPriceListTest::initTestCase()
{
    UseForeignSystemLocale();
    fetcherFile_ = QFileInfo(QStringLiteral(KWARO_NOTICE_FETCHER)).absoluteFilePath();
    QString why;
    fetcher_ = kwaro::update::LoadNoticeFetcher(fetcherFile_, &why);
    QVERIFY2(fetcher_, qPrintable(why));
}

void NewPriceListTest::newerReleaseShowsTheEntryOnceTheWindowIsUp()
{
    LocalHttpServer server;
    server.answer(NoticePath, LocalHttpServer::Ok(NewerNotice));
    const int barHeight = fixture.window->menuBar()->height();
    const int clientTop = fixture.window->centralWidget()->y();

    kwaro::ui::CheckForNewerPriceListWhenIdle(fixture.window, server.url(NoticePath), fetcherFile_);
    QTRY_COMPARE(BarTexts(fixture.window),
                 (QStringList{QStringLiteral("Opis produktów"), QStringLiteral("Kontakt"), QStringLiteral("Kopiuj link"),
                              QStringLiteral("Nowy cennik 01.2999")}));
    QCOMPARE(server.requests.size(), 1);
    // Nothing else of the window moves.
    QCOMPARE(fixture.window->menuBar()->height(), barHeight);
    QCOMPARE(fixture.window->centralWidget()->y(), clientTop);
    QCOMPARE(LineCount, 1);

    // Chosen with the mouse, it opens the program's own download page, not
    // an address of the notice's.
    QAction *entry = fixture.window->menuBar()->actions().last();
    QCOMPARE(entry->objectName(), QLatin1String(kwaro::ui::NewPriceListEntryName));
    QTest::mouseClick(fixture.window->menuBar(), Qt::LeftButton, {},
                      fixture.window->menuBar()->actionGeometry(entry).center());
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{QUrl(QString::fromLatin1(kwaro::ui::DownloadPageAddress))});
}

void NewPriceListTest::noEntryWithoutNews_data()
{
    QTest::addColumn<LocalHttpServer::Answer>("answer");

    QTest::newRow("this very version") << LocalHttpServer::Ok(QByteArray(R"({"version": ")") +
                                                              kwaro::ui::identity::Version + R"(", "price_list": ")" +
                                                              kwaro::ui::identity::PriceList + "\"}");
    QTest::newRow("older") << LocalHttpServer::Ok(R"({"version": "2001.1", "price_list": "01.2001"})");
    QTest::newRow("malformed") << LocalHttpServer::Ok(NewerNotice.left(30));
    QTest::newRow("404") << LocalHttpServer::Status(404);
}

void NewPriceListTest::noEntryWithoutNews()
{
    QFETCH(LocalHttpServer::Answer, answer);

    LocalHttpServer server;
    server.answer(NoticePath, answer);
    auto *check = kwaro::ui::StartPriceListCheck(fixture.window, fetcher_, server.url(NoticePath));
    QSignalSpy finished(check, &kwaro::update::PriceListCheck::finished);
    QVERIFY(finished.wait());
    QCOMPARE(BarTexts(fixture.window), (QStringList{QStringLiteral("Opis produktów"), QStringLiteral("Kontakt"), QStringLiteral("Kopiuj link")}));
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
    QVERIFY(!QApplication::activeModalWidget());
}

void NewPriceListTest::windowAnswersWhileTheServerDoesNot()
{
    LocalHttpServer server;
    server.answer(NoticePath, LocalHttpServer::Answer{{}, true});
    auto *check = kwaro::ui::StartPriceListCheck(fixture.window, fetcher_, server.url(NoticePath), {2000, 4096});
    QSignalSpy finished(check, &kwaro::update::PriceListCheck::finished);
    QTRY_COMPARE(server.requests.size(), 1);

    // The user goes on with the order while the check waits.
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    QCOMPARE(LineCount, 2);
    ChooseProduct(fixture.window->Line(2), Pkz12);
    QVERIFY(finished.isEmpty());

    QVERIFY(finished.wait(10000));
    QCOMPARE(BarTexts(fixture.window).size(), 3);  // no "Nowy cennik" after "Kopiuj link"
    QCOMPARE(LineCount, 2);
}

void NewPriceListTest::administratorTurnsTheCheckOff_data()
{
    QTest::addColumn<QByteArray>("file");  // the settings file for every user
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("off");

    QTest::newRow("0") << QByteArray("SprawdzajNowyCennik=0\n") << true << true;
    QTest::newRow("nie") << QByteArray("SprawdzajNowyCennik = nie\n") << true << true;
    QTest::newRow("false") << QByteArray("[General]\nSprawdzajNowyCennik=false\n") << true << true;
    QTest::newRow("1") << QByteArray("SprawdzajNowyCennik=1\n") << true << false;
    QTest::newRow("another setting") << QByteArray("Kodowanie=utf-8\n") << true << false;
    QTest::newRow("another section") << QByteArray("[Inne]\nSprawdzajNowyCennik=0\n") << true << false;
    QTest::newRow("empty") << QByteArray() << true << false;
    // The administrator wrote something the program may not read: whatever
    // it says, it was meant.
    QTest::newRow("unreadable") << QByteArray("SprawdzajNowyCennik=1\n") << false << true;
}

void NewPriceListTest::administratorTurnsTheCheckOff()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readable);
    QFETCH(bool, off);

    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("kwaro.conf"));
    if (readable) {
        QFile written(settingsFile);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
    } else {
        // Tests run as root too, whom no file's permissions keep out: a
        // folder in the file's place cannot be read by anyone.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("kwaro.conf")));
    }
    std::vector<std::unique_ptr<QSettings>> places;
    places.push_back(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
    QString why;
    QCOMPARE(kwaro::ui::PriceListCheckTurnedOff(places, &why), off);
    QCOMPARE(why.isEmpty(), !off);
    QVERIFY2(!off || why.contains(QLatin1String("kwaro.conf")), qPrintable(why));

    // A second place saying nothing changes nothing; any place saying off
    // turns it off, whichever comes first.
    places.push_back(std::make_unique<QSettings>(folder.filePath(QStringLiteral("brak.conf")), QSettings::IniFormat));
    QCOMPARE(kwaro::ui::PriceListCheckTurnedOff(places, &why), off);
    std::reverse(places.begin(), places.end());
    QCOMPARE(kwaro::ui::PriceListCheckTurnedOff(places, &why), off);
}

QTEST_MAIN(NewPriceListTest)
#include "NewPriceListTest.moc"
