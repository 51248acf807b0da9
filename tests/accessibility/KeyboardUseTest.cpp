// The window without a mouse, beyond the typical order's road: the view
// follows the focus both ways round at every height, F10 and a lone Alt
// reach the menu bar and its entries, Esc closes the message box from
// anywhere while it never takes the focus, a quantity error goes once the
// quantity reads again, the box covers no control, and a click into the
// empty date field starts at the day.
//
// Runs on a 1920 x 1080 offscreen screen (see CMakeLists.txt), so that the
// message box has room beside the window.

#include "AccessibilityTestSupport.h"

#include "ui/MessageTexts.h"
#include "ui/ErrorReport.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QClipboard>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QSpinBox>

using namespace kwaro::a11ytest;

namespace {

// The menu bar's first entry, "Opis produktów", and "Kontakt".
QAction *MenuEntry(const TForm1 *window, const char *objectName)
{
    return window->menuBar()->findChild<QAction *>(QLatin1String(objectName));
}

// Alt pressed and released with no other key between.
void PressLoneAlt()
{
    QWidget *target = KeyTarget();
    QVERIFY(target);
    QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(KeyTarget(), Qt::Key_Alt, Qt::NoModifier);
}

// The style of a desktop that leaves the menu bar to the mouse: a lone Alt
// does nothing there unless the window sees to it.
class NoAltNavigationStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

enum class MenuKey { F10, LoneAlt, Esc };

void PressMenuKey(MenuKey key)
{
    if (key == MenuKey::LoneAlt)
        PressLoneAlt();
    else
        Press(key == MenuKey::F10 ? Qt::Key_F10 : Qt::Key_Escape);
}

void ClearQuantity(TForm2 *line)
{
    line->SE1->setFocus();
    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line->SE1, Qt::Key_Backspace);
}

const QString EmptyQuantityError = QStringLiteral("\"\" is an invalid float");

// What puts up the message box: an emptied quantity in line 1, a document
// the desktop has no editor for (a notice), a document that cannot be
// written (an error of no control).
enum class Cause { None, EmptyQuantity, NoEditor, WriteFails };

void Provoke(Cause cause, TForm1 *window, const QString &documentPath)
{
    switch (cause) {
    case Cause::None:
        break;
    case Cause::EmptyQuantity:
        ClearQuantity(window->Line(1));
        break;
    case Cause::NoEditor:
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        window->Button1->setFocus();
        Press(Qt::Key_Return);
        break;
    case Cause::WriteFails:
        // A directory in the document's place can be neither deleted nor written.
        QVERIFY(QDir().mkdir(documentPath));
        window->Button1->setFocus();
        Press(Qt::Key_Return);
        break;
    }
}

}  // namespace

class KeyboardUseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new NoAltNavigationStyle); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void viewFollowsFocusBothWaysRound_data();
    void viewFollowsFocusBothWaysRound();
    void menuBarFromKeyboard_data();
    void menuBarFromKeyboard();
    void menuEntryOpenedFromKeyboard_data();
    void menuEntryOpenedFromKeyboard();
    void copyLinkFromKeyboard();
    void escClosesMessageFromAnywhere_data();
    void escClosesMessageFromAnywhere();
    void quantityErrorGoesOnceItsQuantityReads_data();
    void quantityErrorGoesOnceItsQuantityReads();
    void messageBoxCoversNoControl();
    void clickIntoEmptyDateStartsAtTheDay_data();
    void clickIntoEmptyDateStartsAtTheDay();

private:
    ActiveWindowFixture fixture;
};

void KeyboardUseTest::viewFollowsFocusBothWaysRound_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("backwards");

    for (const int lines : {1, 4, 8})
        for (const int height : {420, 488, 650})
            for (const bool backwards : {false, true})
                QTest::addRow("%d lines, height %d, %s", lines, height, backwards ? "Shift+Tab" : "Tab")
                    << lines << height << backwards;
}

void KeyboardUseTest::viewFollowsFocusBothWaysRound()
{
    QFETCH(int, lines);
    QFETCH(int, height);
    QFETCH(bool, backwards);
    TForm1 *window = fixture.window;
    window->resize(window->width(), height);
    PressTimes(Qt::Key_Space, lines - 1);  // "+" has the focus at start
    QCOMPARE(LineCount, lines);

    const kwaro::ui::ScrollingClientArea *area = window->ClientArea();
    const QRect visible(0, 0, area->width(), area->height());
    // Twice round: the window's five controls and three per line.
    const int steps = 2 * (5 + 3 * lines);
    int scrolls = 0;
    for (int step = 0; step < steps; ++step) {
        const int position = area->position();
        Press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const QWidget *focus = QApplication::focusWidget();
        QVERIFY(area->content()->isAncestorOf(focus));
        const QRect inArea(focus->mapTo(area, QPoint(0, 0)), focus->size());
        QVERIFY2(visible.contains(inArea), qPrintable(QStringLiteral("step %1: %2 at %3, position %4")
                                                          .arg(step)
                                                          .arg(focus->objectName())
                                                          .arg(inArea.top())
                                                          .arg(area->position())));
        QVERIFY(area->position() >= 0);
        QVERIFY(area->position() <= std::max(0, area->range() - kwaro::ui::ScrollingClientArea::Page));
        scrolls += area->position() != position;
    }
    // Long orders do scroll, both ways round.
    if (lines == 8)
        QVERIFY(scrolls >= 2);
}

void KeyboardUseTest::menuBarFromKeyboard_data()
{
    QTest::addColumn<MenuKey>("enter");
    QTest::addColumn<MenuKey>("leave");

    QTest::newRow("F10, then F10") << MenuKey::F10 << MenuKey::F10;
    QTest::newRow("F10, then Esc") << MenuKey::F10 << MenuKey::Esc;
    QTest::newRow("lone Alt, then lone Alt") << MenuKey::LoneAlt << MenuKey::LoneAlt;
    QTest::newRow("lone Alt, then Esc") << MenuKey::LoneAlt << MenuKey::Esc;
    QTest::newRow("F10, then lone Alt") << MenuKey::F10 << MenuKey::LoneAlt;
}

void KeyboardUseTest::menuBarFromKeyboard()
{
    QFETCH(MenuKey, enter);
    QFETCH(MenuKey, leave);
    TForm1 *window = fixture.window;
    QMenuBar *menuBar = window->menuBar();
    Press(Qt::Key_Tab);  // from "+" to "-"
    QWidget *before = QApplication::focusWidget();
    QCOMPARE(before, static_cast<QWidget *>(window->Btn2));
    const QImage unmarked = menuBar->grab().toImage();
    const QRect firstEntry = menuBar->actionGeometry(MenuEntry(window, "MenuItem1"));

    PressMenuKey(enter);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(menuBar));
    QCOMPARE(menuBar->activeAction(), MenuEntry(window, "MenuItem1"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);  // marked, not opened
    // The user sees where the keyboard is.
    QVERIFY(menuBar->grab().toImage().copy(firstEntry) != unmarked.copy(firstEntry));
    Press(Qt::Key_Right);
    QCOMPARE(menuBar->activeAction(), MenuEntry(window, "MenuItem2"));
    Press(Qt::Key_Left);
    QCOMPARE(menuBar->activeAction(), MenuEntry(window, "MenuItem1"));
    // The captions stay as designed: no mnemonic letter to underline.
    QCOMPARE(MenuEntry(window, "MenuItem1")->text(), QStringLiteral("Opis produktów"));
    QCOMPARE(MenuEntry(window, "MenuItem2")->text(), QStringLiteral("Kontakt"));

    PressMenuKey(leave);
    QCOMPARE(menuBar->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(menuBar->grab().toImage(), unmarked);
    QCOMPARE(LineCount, 1);  // no key reached "-" or anything else
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
}

void KeyboardUseTest::menuEntryOpenedFromKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("first document") << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Return}
                                    << QUrl(QStringLiteral("http://www.kwaro.pl/pdf/cennik.pdf"));
    QTest::newRow("second document, Enter opens the list")
        << QList<int>{Qt::Key_F10, Qt::Key_Return, Qt::Key_Down, Qt::Key_Return}
        << QUrl(QStringLiteral("http://www.kwaro.pl/pdf/dok_pl_pkz2.pdf"));
    // Up from the first entry goes round to the last, "Wskaźnik pom. ELN12
    // (montaż w pokrywie)", which has no address; two more up is "Skrzynka KPR 12C".
    QTest::newRow("upwards round the list")
        << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}
        << QUrl(QStringLiteral("https://www.kwaro.pl/pdf/Skrzynka%20KPR-12C.pdf"));
    QTest::newRow("contact, on the bar itself")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << QUrl(QStringLiteral("http://www.kwaro.pl/kon.html"));
}

void KeyboardUseTest::menuEntryOpenedFromKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QUrl, opened);
    for (const int key : keys)
        Press(Qt::Key(key));

    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{opened});
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(fixture.window->menuBar()->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(fixture.window->Btn1));
}

// "Kopiuj link" is the entry after "Kontakt": F10, two steps right, Enter.
void KeyboardUseTest::copyLinkFromKeyboard()
{
    QGuiApplication::clipboard()->clear();
    for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return})
        Press(key);

    QVERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("#k1~")),
             qPrintable(QGuiApplication::clipboard()->text()));
    QCOMPARE(fixture.window->menuBar()->activeAction(), nullptr);
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
}

void KeyboardUseTest::escClosesMessageFromAnywhere_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<int>("tabs");  // moves of the focus before Esc

    // A quantity error goes by itself once the box is left (its quantity
    // reads again), so Esc meets it in the box.
    QTest::newRow("quantity error, Esc in the quantity box") << int(Cause::EmptyQuantity) << 0;
    QTest::newRow("notice, Esc on \"Generuj zamówienie\"") << int(Cause::NoEditor) << 0;
    QTest::newRow("notice, Esc in the date field") << int(Cause::NoEditor) << 1;
    QTest::newRow("write error, Esc in line 1's selector") << int(Cause::WriteFails) << 2;
    QTest::newRow("write error, Esc on \"+\"") << int(Cause::WriteFails) << 5;
}

void KeyboardUseTest::escClosesMessageFromAnywhere()
{
    QFETCH(int, cause);
    QFETCH(int, tabs);
    TForm1 *window = fixture.window;
    TForm2 *line = window->Line(1);
    ChooseProduct(line, Pkz2);
    QWidget *causedIn = Cause(cause) == Cause::EmptyQuantity ? static_cast<QWidget *>(line->SE1) : window->Button1;
    Provoke(Cause(cause), window, fixture.documentPath());
    QVERIFY(MessageShown(window));
    // The user goes on typing where they were.
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window));
    QCOMPARE(QApplication::focusWidget(), causedIn);
    PressTimes(Qt::Key_Tab, tabs);
    QVERIFY(MessageShown(window));
    QWidget *focus = QApplication::focusWidget();

    Press(Qt::Key_Escape);

    QVERIFY(!MessageShown(window));
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(line->SE1->text(), Cause(cause) == Cause::EmptyQuantity ? QString() : QStringLiteral("1"));
    // With no message left, Esc is the controls' own again.
    Press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void KeyboardUseTest::quantityErrorGoesOnceItsQuantityReads_data()
{
    QTest::addColumn<int>("cause");  // what comes after the error
    QTest::addColumn<bool>("stillShown");

    QTest::newRow("a digit typed into the box") << int(Cause::None) << false;
    QTest::newRow("the box left") << int(Cause::None) << false;
    QTest::newRow("another line priced") << int(Cause::None) << true;
    QTest::newRow("a notice in its place, then a digit") << int(Cause::NoEditor) << true;
    // As a Wayland compositor gives it every new window, or as the user
    // clicks on it: the window losing the keyboard is no leaving of the box.
    QTest::newRow("the message box given the keyboard") << int(Cause::None) << true;
}

void KeyboardUseTest::quantityErrorGoesOnceItsQuantityReads()
{
    QFETCH(int, cause);
    QFETCH(bool, stillShown);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    TForm1 *window = fixture.window;
    window->Btn1Click();
    TForm2 *line = window->Line(1);
    ChooseProduct(line, Pkz2);
    ClearQuantity(line);
    QVERIFY(MessageShown(window));
    QCOMPARE(MessageBox(window)->text(), EmptyQuantityError);

    if (Cause(cause) != Cause::None) {
        Provoke(Cause(cause), window, fixture.documentPath());
        line->SE1->setFocus();
    }
    if (row.startsWith(QLatin1String("another line")))
        ChooseProduct(window->Line(2), Pkz6);
    else if (row == QLatin1String("the box left"))
        Press(Qt::Key_Tab);
    else if (row == QLatin1String("the message box given the keyboard")) {
        MessageBox(window)->activateWindow();
        QTRY_VERIFY(MessageBox(window)->isActiveWindow());
        QCOMPARE(line->SE1->text(), QString());  // as the user left it
    } else
        Type(QStringLiteral("4"));

    QCOMPARE(MessageShown(window), stillShown);
}

void KeyboardUseTest::messageBoxCoversNoControl()
{
    KWARO_SKIP_ON_WAYLAND("the compositor places the message box and gives it the keyboard; a client never "
                          "learns where its windows stand, frameGeometry() is only the place it asked for.");
    TForm1 *window = fixture.window;
    ChooseProduct(window->Line(1), Pkz2);
    ClearQuantity(window->Line(1));
    const QMessageBox *box = MessageBox(window);
    QVERIFY(MessageShown(window));
    // Beside the window, wherever the screen has the room: on both screens
    // the tests meet (1920 x 1080 offscreen, 1280 x 1024 on X11) it has.
    const QRect screen = window->screen()->availableGeometry();
    const auto coversNothing = [&] {
        return screen.contains(box->frameGeometry()) && !box->frameGeometry().intersects(window->frameGeometry());
    };
    QTRY_VERIFY2(coversNothing(), qPrintable(QStringLiteral("box at %1,%2 %3x%4, window at %5,%6")
                                                .arg(box->frameGeometry().x())
                                                .arg(box->frameGeometry().y())
                                                .arg(box->frameGeometry().width())
                                                .arg(box->frameGeometry().height())
                                                .arg(window->frameGeometry().x())
                                                .arg(window->frameGeometry().y())));

    // A larger message in the box already shown moves it to stay clear.
    kwaro::ui::ShowMessage(window, kwaro::ui::MessageKind::Notice,
                           kwaro::ui::DocumentNotOpenedNotice(fixture.documentPath()));
    QTRY_VERIFY(coversNothing());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Line(1)->SE1));
}

void KeyboardUseTest::clickIntoEmptyDateStartsAtTheDay_data()
{
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<int>("clickedAt");  // pixels from the field's left edge
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("date");

    QTest::newRow("empty, click in the middle") << "" << 40 << "15092023" << "15.09.2023";
    QTest::newRow("empty, click at the end") << "" << 70 << "150923" << "15.09.23  ";
    QTest::newRow("empty, click at the start") << "" << 3 << "15" << "15.  .    ";
    // With a digit typed, a click puts the cursor where it lands, as ever.
    QTest::newRow("day typed, click at the end") << "1509" << 70 << "" << "15.09.    ";
}

void KeyboardUseTest::clickIntoEmptyDateStartsAtTheDay()
{
    QFETCH(QString, typedBefore);
    QFETCH(int, clickedAt);
    QFETCH(QString, typedAfter);
    QFETCH(QString, date);
    TForm1 *window = fixture.window;
    QLineEdit *field = window->MaskEdit1;
    if (!typedBefore.isEmpty()) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, typedBefore);
        window->Btn1->setFocus();
    }

    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(clickedAt, field->height() / 2));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    if (typedBefore.isEmpty())
        QCOMPARE(field->cursorPosition(), 0);
    else
        QVERIFY(field->cursorPosition() > 0);
    Type(typedAfter);

    QCOMPARE(window->DeliveryDateText(), date);
}

QTEST_MAIN(KeyboardUseTest)
#include "KeyboardUseTest.moc"
