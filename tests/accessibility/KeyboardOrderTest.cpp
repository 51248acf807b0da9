// The typical order composed without a mouse: from a fresh window, every key
// goes to whichever widget has the focus, never to a control picked by the
// test. Three lines, "PKZ 2" twice, "PKZ 6" with "RS-232" and "DMV 6a",
// "Czujnik PTC" with 1 m of cable, 130 °C, three pieces, delivery on
// 15.09.2023, and "Generuj zamówienie": the document is the typical order's,
// byte for byte. Each control that takes the focus on the way stands inside
// the visible part of the scrolled client area at that moment.

#include "AccessibilityTestSupport.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QSpinBox>
#include <QLineEdit>

using namespace kwaro::a11ytest;

namespace {

// Where the focus is, as the road below lists it: "3/Edit1" for a control of
// line 3, "3/1m" for an option item, "list" for an opened selector's list,
// the design name for the window's own controls.
QString Place(const QWidget *focus)
{
    if (focus->window() != Form1)
        return QStringLiteral("list");
    for (int k = 1; k <= LineCount; ++k) {
        const TForm2 *line = Form1->Line(k);
        if (!line->isAncestorOf(focus))
            continue;
        const auto *item = qobject_cast<const QCheckBox *>(focus);
        return QStringLiteral("%1/%2").arg(k).arg(item ? item->text() : focus->objectName());
    }
    return focus->objectName();
}

}  // namespace

class KeyboardOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typicalOrderByKeyboardAlone();

private:
    // After every key: the focused control, if it lies in the scrolled area,
    // is in view.
    void key(Qt::Key key, int times = 1);
    void type(const QString &text);
    void checkFocusInView();

    ActiveWindowFixture fixture;
    // Each control the focus came to, in order; "+" marks those the view
    // had to scroll to.
    QStringList road;
};

void KeyboardOrderTest::init()
{
    fixture.setUp();
    road = QStringList{Place(QApplication::focusWidget())};
}

void KeyboardOrderTest::cleanup() { fixture.tearDown(); }

void KeyboardOrderTest::key(Qt::Key key, int times)
{
    for (int i = 0; i < times && !QTest::currentTestFailed(); ++i) {
        const int position = fixture.window->ClientArea()->position();
        const QWidget *before = QApplication::focusWidget();
        Press(key);
        const QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (focus != before) {
            const bool scrolled = fixture.window->ClientArea()->position() != position;
            road.append(Place(focus) + (scrolled ? QStringLiteral(" +") : QString()));
        }
        checkFocusInView();
    }
}

void KeyboardOrderTest::type(const QString &text)
{
    Type(text);
    checkFocusInView();
}

void KeyboardOrderTest::checkFocusInView()
{
    const kwaro::ui::ScrollingClientArea *area = fixture.window->ClientArea();
    const QWidget *focus = QApplication::focusWidget();
    if (!area->content()->isAncestorOf(focus))
        return;
    const QRect inArea(focus->mapTo(area, QPoint(0, 0)), focus->size());
    const QRect visible(0, 0, area->width(), area->height());
    QVERIFY2(visible.contains(inArea),
             qPrintable(QStringLiteral("%1 at %2..%3, visible 0..%4 at scroll position %5")
                            .arg(Place(focus))
                            .arg(inArea.top())
                            .arg(inArea.bottom())
                            .arg(visible.bottom())
                            .arg(area->position())));
}

void KeyboardOrderTest::typicalOrderByKeyboardAlone()
{
    TForm1 *window = fixture.window;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Btn1));

    key(Qt::Key_Space);   // "+"
    key(Qt::Key_Return);  // "+" again: three lines
    QCOMPARE(LineCount, 3);

    key(Qt::Key_Tab, 4);  // "-", the total, "Generuj zamówienie", the date
    type(QStringLiteral("15092023"));

    key(Qt::Key_Tab);                // line 1's selector, scrolled out of sight until now
    key(Qt::Key_Down, Pkz2 + 1);     // the closed selector, from no product
    key(Qt::Key_Tab);                // its quantity
    key(Qt::Key_Up);                 // 2
    key(Qt::Key_Tab, 2);             // its price, line 2's selector
    key(Qt::Key_Down, Pkz6 + 1);
    key(Qt::Key_Tab);                // "RS-232"
    key(Qt::Key_Space);
    key(Qt::Key_Tab);                // past "4-20mA", now disabled, to "DMV 6a"
    key(Qt::Key_Space);
    key(Qt::Key_Tab, 3);             // quantity, price, line 3's selector

    key(Qt::Key_Space);              // the opened list
    QVERIFY(QApplication::activePopupWidget());
    key(Qt::Key_Down, CzujnikPtc);    // the list opens on its first entry
    key(Qt::Key_Return);
    QVERIFY(!QApplication::activePopupWidget());
    key(Qt::Key_Tab);                // "bez przewodu", ticked at set-up
    key(Qt::Key_Space);              // unticked: the other lengths come free
    key(Qt::Key_Tab);                // "1m"
    key(Qt::Key_Space);
    key(Qt::Key_Tab);                // past the disabled "2m" to the threshold
    type(QStringLiteral("130"));
    key(Qt::Key_Tab);                // quantity, its text selected
    type(QStringLiteral("3"));
    key(Qt::Key_Tab, 2);             // price, then round to "+"
    key(Qt::Key_Tab, 3);             // "-", the total, "Generuj zamówienie"
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Button1));
    key(Qt::Key_Return);

    QCOMPARE(MessageShown(window), false);
    QCOMPARE(ReadFile(fixture.documentPath()), TypicalOrderDocument(kwaro::OrderDocumentEncoding()));
    QCOMPARE(fixture.desktop.editorStarts(), 1);

    // The focus order of the window and of each line, option items right
    // after their selector; with three lines at the start height, only line
    // 1 lies out of sight when the focus comes to it.
    const QStringList expectedRoad = {
        "Btn1", "Btn2", "Edit1", "Button1", "MaskEdit1",
        "1/CB1 +", "1/SE1", "1/E1",
        "2/CB1", "2/RS-232", "2/DMV 6a", "2/SE1", "2/E1",
        "3/CB1", "list", "3/CB1", "3/bez przewodu", "3/1m", "3/Edit1", "3/SE1", "3/E1",
        "Btn1", "Btn2", "Edit1", "Button1",
    };
    QCOMPARE(road, expectedRoad);
}

QTEST_MAIN(KeyboardOrderTest)
#include "KeyboardOrderTest.moc"
