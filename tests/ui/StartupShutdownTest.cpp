// The window as it starts (caption, size limits, frame, one empty line, the
// controls under their design names) and as it closes (the order document
// deleted, then the maker's home page opened).

#include "UiTestSupport.h"

#include "ui/ApplicationIdentity.h"
#include "ui/FirstFrame.h"
#include "ui/Logo.h"
#include "ui/ScrollingClientArea.h"

#include <QLabel>

using namespace kwaro::uitest;

class StartupShutdownTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void windowAsDesigned();
    void iconOnceTheWindowIsShown();
    void firstFrameActionsRunInTheirOrder();
    void startsWithOneEmptyLine();
    void controlsAreFoundByTheirNames();
    void windowStartsOnTheScreen();
    void closingAtOnceOpensTheHomePage();
    void closingDeletesTheDocumentBeforeTheHomePageOpens();

private:
    WindowFixture fixture;
};

void StartupShutdownTest::windowAsDesigned()
{
    TForm1 *window = fixture.window;
    // The price list comes from the build's one setting of it.
    QCOMPARE(window->windowTitle(),
             QStringLiteral(" KWARO - Program cennikowy ") + QLatin1String(kwaro::ui::identity::PriceList));
    QCOMPARE(window->size(), QSize(900, 488));
    QCOMPARE(window->minimumWidth(), 900);
    QCOMPARE(window->maximumWidth(), 900);
    QCOMPARE(window->minimumHeight(), 420);
    QCOMPARE(window->maximumHeight(), 650);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(window->Image1->pixmap().size(), QSize(174, 37));
}

void StartupShutdownTest::iconOnceTheWindowIsShown()
{
    // Drawn in eight sizes for X11, the icon waits for the window's first
    // frame, and then the window and the message boxes have it.
    TForm1 *window = fixture.window;
    QVERIFY(window->windowIcon().isNull());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->windowIcon().pixmap(32).toImage(), kwaro::ui::MakerIcon().pixmap(32).toImage());
}

void StartupShutdownTest::firstFrameActionsRunInTheirOrder()
{
    // The window's own icon must come before the application's (main.cpp),
    // or X11 draws the application's for the window first.
    QWidget window;
    window.show();
    QStringList ran;
    kwaro::ui::AfterFirstFrame(window.windowHandle(), [&] { ran << QStringLiteral("first"); });
    kwaro::ui::AfterFirstFrame(window.windowHandle(), [&] { ran << QStringLiteral("second"); });
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

void StartupShutdownTest::startsWithOneEmptyLine()
{
    TForm1 *window = fixture.window;
    QCOMPARE(Form1, window);
    QCOMPARE(LineCount, 1);
    QVERIFY(Panel(1));
    QCOMPARE(Panel(1)->pos(), QPoint(10, 10));
    QCOMPARE(Panel(1)->CB1->currentIndex(), -1);
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("0,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("0,00"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("  .  .    "));
    QCOMPARE(window->ClientArea()->range(), 0);
    QVERIFY(!window->ClientArea()->scrollBarShown());
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
    QVERIFY(!QFile::exists(DocumentName()));
}

void StartupShutdownTest::controlsAreFoundByTheirNames()
{
    TForm1 *window = fixture.window;
    const struct {
        const char *name;
        QWidget *control;
        QString caption;  // empty where the control has none
        QSize size;
    } controls[] = {
        {"Btn1", window->Btn1, QStringLiteral("+"), {32, 23}},
        {"Btn2", window->Btn2, QStringLiteral("-"), {32, 23}},
        {"GB3", window->GB3, QStringLiteral("Suma"), {111, 40}},
        {"GB4", window->GB4, QStringLiteral("Termin dostawy"), {223, 71}},
        {"Button1", window->Button1, QStringLiteral("Generuj zamówienie"), {}},
        {"Edit1", window->Edit1, QString(), {}},
        {"MaskEdit1", window->MaskEdit1, QString(), {}},
        {"Image1", window->Image1, QString(), {176, 40}},
    };
    for (const auto &expected : controls) {
        const QString name = QLatin1String(expected.name);
        // The window's own controls come before the lines' namesakes.
        QCOMPARE(window->findChild<QWidget *>(name), expected.control);
        if (const auto *button = qobject_cast<QAbstractButton *>(expected.control))
            QCOMPARE(button->text(), expected.caption);
        if (const auto *box = qobject_cast<QGroupBox *>(expected.control))
            QCOMPARE(box->title(), expected.caption);
        if (expected.size.isValid())
            QCOMPARE(expected.control->size(), expected.size);
    }
    QVERIFY(!window->Edit1->isReadOnly());
}

void StartupShutdownTest::windowStartsOnTheScreen()
{
    // The offscreen screen is far smaller than the designed place needs, so
    // the window is moved in to fit rather than left out of sight.
    KWARO_SKIP_ON_WAYLAND("the compositor places the window, and a client never learns where; pos() is only "
                          "the place the program asked for.");
    const QRect available = fixture.window->screen()->availableGeometry();
    QVERIFY2(available.contains(fixture.window->pos()),
             qPrintable(QStringLiteral("at %1,%2").arg(fixture.window->x()).arg(fixture.window->y())));
}

void StartupShutdownTest::closingAtOnceOpensTheHomePage()
{
    QVERIFY(fixture.window->close());
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{QUrl(QStringLiteral("http://www.kwaro.pl"))});
    QCOMPARE(fixture.desktop.urls().first().toString(), QStringLiteral("http://www.kwaro.pl"));
    QVERIFY(!QFile::exists(DocumentName()));
}

void StartupShutdownTest::closingDeletesTheDocumentBeforeTheHomePageOpens()
{
    ChooseProduct(Panel(1), Pkz2);
    QTest::mouseClick(fixture.window->Button1, Qt::LeftButton);
    QVERIFY(QFile::exists(DocumentName()));

    QVERIFY(fixture.window->close());

    QVERIFY(!QFile::exists(DocumentName()));
    const QList<DesktopRecorder::Opening> openings = fixture.desktop.openings;
    QCOMPARE(openings.size(), 2);
    QCOMPARE(openings.at(0).url, QUrl::fromLocalFile(fixture.documentPath()));
    QCOMPARE(openings.at(1).url, QUrl(QStringLiteral("http://www.kwaro.pl")));
    QVERIFY2(!openings.at(1).documentOnDisk, "the home page opened before the document was deleted");
}

QTEST_MAIN(StartupShutdownTest)
#include "StartupShutdownTest.moc"
