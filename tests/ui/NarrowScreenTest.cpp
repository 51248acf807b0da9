// The window on a screen narrower than its design's 900 pixels (CTest: 1280
// x 720 at 150 %, 853 logical pixels across; 1600 x 900 at 200 % less a
// taskbar, 800 x 426; 1024 x 600 at 150 %, 683 x 400), and on a full HD
// screen at 150 %, which has room for it.
//
// Narrow, the window takes the screen's width and its client area scrolls
// sideways: "Cena netto", "Suma" and "Generuj zamówienie" are reachable by
// the wheel, by the scroll bar and by Tab, and every control the focus comes
// to stands in view, whole and clear of both bars, with the controls at their
// designed places in the content; the lowest position still shows the
// controls below the lines above the horizontal bar. With room, the window
// is as designed and no horizontal bar ever shows.
//
// KWARO_EXPECTED_WIDTH, where CTest sets it, is the width the offscreen
// screen it configures leaves the window; on a real display the test holds
// whatever the screen.

#include "UiTestSupport.h"

#include "ui/ScrollingClientArea.h"
#include "ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

using namespace kwaro::uitest;
using kwaro::ui::ScrollingClientArea;

namespace {

constexpr int DesignedWidth = 900;

// What the user sees of a control that lies far right, and where the keys
// go in it: the group box captioned so and its field, or the button itself.
struct FarControl
{
    QWidget *shown = nullptr;
    QWidget *focus = nullptr;
};

FarControl FindByCaption(const TForm1 *window, const QString &caption)
{
    // Line 1's price box is the first in the window's children.
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        if (box->title() == caption)
            return {box, box->findChild<QLineEdit *>()};
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->text() == caption)
            return {button, button};
    return {};
}

// The part of the area a user sees: clear of the horizontal bar along the
// bottom and of the vertical bar over the right edge, where they show.
QRect UncoveredPart(const ScrollingClientArea *area)
{
    const int right = area->scrollBarShown() ? area->scrollBar()->x() : area->width();
    const int bottom = area->horizontalScrollBarShown() ? area->horizontalScrollBar()->y() : area->height();
    return {0, 0, right, bottom};
}

bool InView(const ScrollingClientArea *area, const QWidget *widget)
{
    return UncoveredPart(area).contains(QRect(widget->mapTo(area, QPoint(0, 0)), widget->size()));
}

// From its left edge to its right one. (A line's group boxes stand a pixel
// above the line's panel, which is what the view shows whole up and down.)
bool InViewAcross(const ScrollingClientArea *area, const QWidget *widget)
{
    const QRect seen = UncoveredPart(area);
    const int left = widget->mapTo(area, QPoint(0, 0)).x();
    return left >= seen.left() && left + widget->width() - 1 <= seen.right();
}

QString Where(const ScrollingClientArea *area, const QWidget *widget)
{
    const QRect place(widget->mapTo(area, QPoint(0, 0)), widget->size());
    const QRect seen = UncoveredPart(area);
    return QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6x%7 scrolled to %8,%9")
        .arg(widget->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(seen.width())
        .arg(seen.height())
        .arg(area->horizontalPosition())
        .arg(area->position());
}

// A wheel turned sideways over the area, to the right: what a touchpad's
// swipe or a tilted wheel sends.
void WheelToTheRight(ScrollingClientArea *area)
{
    const QPointF middle(area->width() / 2.0, area->height() / 2.0);
    QWheelEvent wheel(middle, area->mapToGlobal(middle), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &wheel);
}

}  // namespace

class NarrowScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void windowTakesTheWidthTheScreenLeaves();
    void farControlReachableByScrolling_data() { farControls(); }
    void farControlReachableByScrolling();
    void farControlReachableByTab_data() { farControls(); }
    void farControlReachableByTab();
    void controlsBelowTheLinesAboveTheBar();

private:
    void farControls();
    bool narrow() const { return fixture.window->width() < DesignedWidth; }
    // Tab (or Shift+Tab) once; the control the focus comes to is in view.
    void tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void checkLayoutAsDesigned();

    kwaro::testsupport::ActiveWindowFixture fixture;
};

void NarrowScreenTest::farControls()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("line 1's price") << QStringLiteral("Cena netto");
    QTest::newRow("the total") << QStringLiteral("Suma");
    QTest::newRow("the order button") << QStringLiteral("Generuj zamówienie");
}

void NarrowScreenTest::windowTakesTheWidthTheScreenLeaves()
{
    TForm1 *window = fixture.window;
    const QRect available = window->screen()->availableGeometry();
    const int width = std::min(DesignedWidth, available.width() - kwaro::ui::FrameBordersAcross);
    QCOMPARE(window->width(), width);
    // The user still cannot change it.
    QCOMPARE(window->minimumWidth(), width);
    QCOMPARE(window->maximumWidth(), width);
    bool given = false;
    const int expected = qEnvironmentVariableIntValue("KWARO_EXPECTED_WIDTH", &given);
    if (given && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QCOMPARE(window->width(), expected);

    const ScrollingClientArea *area = window->ClientArea();
    QCOMPARE(area->width(), width);
    QCOMPARE(area->content()->width(), DesignedWidth);
    QCOMPARE(area->horizontalScrollBarShown(), width < DesignedWidth);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), width < DesignedWidth);
    if (narrow()) {
        QCOMPARE(area->horizontalScrollBar()->maximum(), DesignedWidth - width);
        QCOMPARE(area->horizontalScrollBar()->geometry(),
                 QRect(0, area->height() - area->horizontalScrollBar()->height(), width,
                       area->horizontalScrollBar()->height()));
    }
    // "+" until the vertical bar shows: the horizontal one keeps its state,
    // short of the vertical one's column, which stops above it.
    for (int i = 0; i < 3; ++i)
        window->Btn1->click();
    QVERIFY(area->scrollBar()->isVisible());
    QCOMPARE(area->horizontalScrollBar()->isVisible(), width < DesignedWidth);
    if (narrow()) {
        QCOMPARE(area->horizontalScrollBar()->width(), area->scrollBar()->x());
        QCOMPARE(area->scrollBar()->geometry().bottom() + 1, area->horizontalScrollBar()->y());
    } else {
        QCOMPARE(area->scrollBar()->height(), area->height());
    }

    KWARO_SKIP_ON_WAYLAND("the compositor places the window, and a client never learns where.");
    // The window itself across the screen, and on X11 the window manager's
    // frame around it too, once it has framed the window. (Windows' frame
    // holds an invisible resizing edge, which may stand past the screen's.)
    QRect across = window->geometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTRY_VERIFY(window->frameGeometry().size() != window->size());
        across = window->frameGeometry();
    }
    QVERIFY2(across.left() >= available.left() && across.right() <= available.right(),
             qPrintable(QStringLiteral("window %1..%2 on a screen %3..%4")
                            .arg(across.left())
                            .arg(across.right())
                            .arg(available.left())
                            .arg(available.right())));
}

void NarrowScreenTest::checkLayoutAsDesigned()
{
    // Scrolling shifts the content whole; nothing inside it moves.
    const TForm1 *window = fixture.window;
    const ScrollingClientArea *area = window->ClientArea();
    QCOMPARE(area->content()->pos(), QPoint(-area->horizontalPosition(), -area->position()));
    QCOMPARE(window->Line(1)->pos(), QPoint(10, 10));
    QCOMPARE(window->Line(1)->E1->parentWidget()->geometry(), QRect(792, -1, 76, 120));
    // Below the lines: at 144 at start, at M x 127 + 10 once "+" made M.
    const int buttonsTop = LineCount == 1 ? 144 : LineCount * 127 + 10;
    QCOMPARE(window->GB3->geometry(), QRect(760, buttonsTop, 111, 40));
    QCOMPARE(window->GB4->geometry(), QRect(360, buttonsTop + 16, 223, 71));
    QCOMPARE(window->Image1->geometry(), QRect(696, buttonsTop + 48, 176, 40));
}

void NarrowScreenTest::farControlReachableByScrolling()
{
    QFETCH(QString, caption);
    TForm1 *window = fixture.window;
    ScrollingClientArea *area = window->ClientArea();
    const FarControl control = FindByCaption(window, caption);
    QVERIFY(control.shown);
    QCOMPARE(area->horizontalPosition(), 0);
    checkLayoutAsDesigned();

    // By the wheel, as far right as it goes; with room, nothing moves.
    for (int turns = 0; turns < 10; ++turns)
        WheelToTheRight(area);
    QCOMPARE(area->horizontalPosition(), area->horizontalScrollBar()->maximum());
    QCOMPARE(area->horizontalPosition(), std::max(0, DesignedWidth - window->width()));
    QVERIFY2(InView(area, control.shown), qPrintable(Where(area, control.shown)));
    checkLayoutAsDesigned();
    if (!narrow())
        return;

    // By the bar's right arrow, from the far left.
    area->setHorizontalPosition(0);
    QScrollBar *bar = area->horizontalScrollBar();
    for (int clicks = 0; clicks < 10 && bar->value() < bar->maximum(); ++clicks)
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 3, bar->height() / 2));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY2(InView(area, control.shown), qPrintable(Where(area, control.shown)));
    checkLayoutAsDesigned();
}

void NarrowScreenTest::tab(Qt::KeyboardModifiers modifiers)
{
    QWidget *before = QApplication::focusWidget();
    QVERIFY(before);
    QTest::keyClick(before, Qt::Key_Tab, modifiers);
    const QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus != before);
    const ScrollingClientArea *area = fixture.window->ClientArea();
    QVERIFY2(area->content()->isAncestorOf(focus), qPrintable(focus->objectName()));
    QVERIFY2(InView(area, focus), qPrintable(Where(area, focus)));
    if (!narrow())
        QCOMPARE(area->horizontalPosition(), 0);
}

void NarrowScreenTest::farControlReachableByTab()
{
    QFETCH(QString, caption);
    TForm1 *window = fixture.window;
    ScrollingClientArea *area = window->ClientArea();
    // Four lines: the view stands at the bottom after the last "+", so the
    // way to line 1's price goes up as well as across.
    for (int i = 0; i < 3; ++i)
        window->Btn1->click();
    QVERIFY(area->position() > 0);
    window->Btn1->setFocus(Qt::TabFocusReason);
    const FarControl control = FindByCaption(window, caption);
    QVERIFY(control.focus);

    int presses = 0;
    while (QApplication::focusWidget() != control.focus && presses++ < 80 && !QTest::currentTestFailed())
        tab();
    QVERIFY2(QApplication::focusWidget() == control.focus, qPrintable(caption));
    // The field, and its whole box across, caption and all.
    QVERIFY2(InView(area, control.focus), qPrintable(Where(area, control.focus)));
    QVERIFY2(InViewAcross(area, control.shown), qPrintable(Where(area, control.shown)));
    checkLayoutAsDesigned();
    if (QTest::currentTestFailed())
        return;

    // Back to "+" at the far left: each control on the way in view.
    while (QApplication::focusWidget() != window->Btn1 && presses++ < 160 && !QTest::currentTestFailed())
        tab(Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window->Btn1));
    checkLayoutAsDesigned();
}

void NarrowScreenTest::controlsBelowTheLinesAboveTheBar()
{
    // After each "+" the view stands as low as it goes (and at a low window,
    // as on the taskbar's screen, only just shows them).
    TForm1 *window = fixture.window;
    const ScrollingClientArea *area = window->ClientArea();
    const int bottom = UncoveredPart(area).bottom();
    for (int lines = 2; lines <= 5; ++lines) {
        QTest::mouseClick(window->Btn1, Qt::LeftButton);
        QCOMPARE(area->position(), area->scrollBar()->maximum());
        for (const QWidget *control : {static_cast<const QWidget *>(window->GB3),
                                       static_cast<const QWidget *>(window->GB4),
                                       static_cast<const QWidget *>(window->Image1)}) {
            const QRect place(control->mapTo(area, QPoint(0, 0)), control->size());
            QVERIFY2(place.top() >= 0 && place.bottom() <= bottom, qPrintable(Where(area, control)));
        }
    }
}

QTEST_MAIN(NarrowScreenTest)
#include "NarrowScreenTest.moc"
