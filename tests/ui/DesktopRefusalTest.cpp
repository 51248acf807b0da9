// A desktop with nothing to open the document or an address with: the order
// is still written, and the window's message box says where it is or which
// address to type into a browser. Closing the window stays silent.

#include "UiTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace kwaro::uitest;

namespace {

// Makes the fixture's desktop refuse one scheme, works the order window by button, menu or
// keyboard, and reads the outcome from the message box. The scheme is "file" for the written
// document and "http" or "https" for the menu's addresses. A refusal has to be in place before the
// action that would open something. The fixture's setUp() and tearDown() run around each test
// function and each data row.
QAction *MenuEntry(TForm1 *window, const QString &objectName)
{
    return window->menuBar()->findChild<QAction *>(objectName);
}

}  // namespace

class DesktopRefusalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void documentWrittenAndItsPathShown();
    void openedDocumentNeedsNoMessage();
    void addressShownWhenNoBrowser_data();
    void addressShownWhenNoBrowser();
    void closingWithoutBrowserIsSilent();
    void messageLeavesTheKeyboardWithTheWindow();

private:
    WindowFixture fixture;
};

void DesktopRefusalTest::documentWrittenAndItsPathShown()
{
    // The click below both writes the document and tries to open it, so the refusal has to come
    // first.
    fixture.desktop.refuse("file");
    ChooseProduct(fixture.window->Line(1), Pkz2);
    QTest::mouseClick(fixture.window->Button1, Qt::LeftButton);

    QVERIFY(QFile::exists(fixture.documentPath()));
    const QMessageBox *box = ErrorReport(fixture.window);
    // QVERIFY leaves the test when the box is null, so the lines after it can dereference the
    // pointer.
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->icon(), QMessageBox::Information);
    // The box is expected to spell the path with the platform's own separators, backslashes on
    // Windows, so the fixture's path is converted before the search.
    QVERIFY2(box->text().contains(QDir::toNativeSeparators(fixture.documentPath())), qPrintable(box->text()));
    QVERIFY(box->text().contains(QStringLiteral("dowolnym edytorem tekstu")));
    QCOMPARE(fixture.desktop.editorStarts(), 0);
}

void DesktopRefusalTest::openedDocumentNeedsNoMessage()
{
    QTest::mouseClick(fixture.window->Button1, Qt::LeftButton);
    // The counterpart of the refused case: with nothing refused, the same button starts the editor
    // once and no box exists.
    QCOMPARE(fixture.desktop.editorStarts(), 1);
    QCOMPARE(ErrorReport(fixture.window), nullptr);
}

void DesktopRefusalTest::addressShownWhenNoBrowser_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("address");

    QTest::newRow("http document") << "MenuItem12" << "http" << "http://www.kwaro.pl/pdf/cennik.pdf";
    QTest::newRow("https document") << "MenuItem31" << "https" << "https://www.kwaro.pl/pdf/dok_pl_ELN3_3.pdf";
    // The search for the address is literal, so a message that showed a decoded blank instead of
    // "%20" would fail this row.
    QTest::newRow("encoded blanks") << "MenuItem28" << "https" << "https://www.kwaro.pl/pdf/Skrzynka%20KPR-12A.pdf";
    QTest::newRow("contact") << "MenuItem2" << "http" << "http://www.kwaro.pl/kon.html";
}

void DesktopRefusalTest::addressShownWhenNoBrowser()
{
    QFETCH(QString, entry);
    QFETCH(QString, refused);
    QFETCH(QString, address);
    // The temporary from toLatin1() lives until the end of this statement, so the pointer is good
    // only during the call.
    fixture.desktop.refuse(refused.toLatin1().constData());

    QAction *action = MenuEntry(fixture.window, entry);
    QVERIFY(action);
    action->trigger();

    const QMessageBox *box = ErrorReport(fixture.window);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->parentWidget(), fixture.window);
    QCOMPARE(box->icon(), QMessageBox::Information);
    QVERIFY2(box->text().contains(address), qPrintable(box->text()));
}

void DesktopRefusalTest::closingWithoutBrowserIsSilent()
{
    // Only "http" is refused, so the document itself still opens and the button raises no box. A
    // box found at the end could then only come from closing.
    fixture.desktop.refuse("http");
    QTest::mouseClick(fixture.window->Button1, Qt::LeftButton);
    QVERIFY(QFile::exists(fixture.documentPath()));

    fixture.window->close();
    // Closing also removes the written document, which is why its existence is checked before
    // close().
    QVERIFY(!QFile::exists(fixture.documentPath()));
    QCOMPARE(ErrorReport(fixture.window), nullptr);
}

// The message appears beside the window without taking the keyboard: the
// user goes on typing where they were. Only a real window system decides
// activation as a desktop does.
void DesktopRefusalTest::messageLeavesTheKeyboardWithTheWindow()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("The offscreen platform activates every window it shows; tests/desktop/window-tests-on-x11.sh "
              "runs this on a real display.");
    KWARO_SKIP_ON_WAYLAND("a client cannot show a window without the compositor activating it as it sees fit, "
                          "and weston gives the keyboard to every window it maps, the message box too.");
    fixture.desktop.refuse("file");
    fixture.window->show();
    // Focus is application-wide only in an active window, so the window must be active before
    // setFocus() and the focus checks mean anything.
    QVERIFY(kwaro::testsupport::WaitForWindowActive(fixture.window));
    fixture.window->Button1->setFocus();
    // Space presses the button from the keyboard, so the focus stays where the user left it.
    QTest::keyClick(fixture.window->Button1, Qt::Key_Space);

    QMessageBox *box = ErrorReport(fixture.window);
    QVERIFY(box);
    // Without this wait the activation check could pass merely because the box was not on the
    // screen yet.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(!box->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), fixture.window);
    QCOMPARE(QApplication::focusWidget(), fixture.window->Button1);
    // Tab is the proof in use: the key goes to whichever widget holds the focus and must move it
    // on to the next field of the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), fixture.window->MaskEdit1);
}

// The class has Q_OBJECT in a .cpp file, so moc's output has to be included after it.
QTEST_MAIN(DesktopRefusalTest)
#include "DesktopRefusalTest.moc"
