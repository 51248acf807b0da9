// The window on a laptop's screen, as CTest gives it (1366 x 768 at 150 %
// and at 125 %, 1280 x 720 at 100 %): where the screen's free area is lower
// than the window with its frame, the window takes that height, and the
// whole of it stands on the screen, the total and "Generuj zamówienie" at its
// bottom included. Where it fits, it keeps its designed height.
//
// KWARO_EXPECTED_HEIGHT, where CTest sets it, is the height the offscreen
// screen it configures leaves the window: it holds the test to that screen.
// On a real display the test holds whatever the screen.

#include "UiTestSupport.h"

#include "ui/ScrollingClientArea.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

using namespace kwaro::uitest;
using kwaro::ui::FrameAllowance;

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void windowTakesTheHeightTheScreenLeaves();
    void windowStandsWholeOnTheScreen();
    void bottomControlsOnTheScreen();

private:
    // The window's outer rectangle where the desktop will frame it.
    QRect outerRectangle() const
    {
        return QRect(fixture.window->pos(), fixture.window->size() + FrameAllowance);
    }

    WindowFixture fixture;
};

void SmallScreenTest::windowTakesTheHeightTheScreenLeaves()
{
    TForm1 *window = fixture.window;
    const QRect available = window->screen()->availableGeometry();
    const int room = available.height() - FrameAllowance.height();
    QCOMPARE(window->height(), std::min(488, room));
    QVERIFY(window->minimumHeight() <= window->height());
    QCOMPARE(window->minimumHeight(), std::min(420, room));
    QCOMPARE(window->width(), 900);
    bool given = false;
    const int expected = qEnvironmentVariableIntValue("KWARO_EXPECTED_HEIGHT", &given);
    if (given && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QCOMPARE(window->height(), expected);

    // Shown, it keeps that height.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->height(), std::min(488, room));
}

void SmallScreenTest::windowStandsWholeOnTheScreen()
{
    KWARO_SKIP_ON_WAYLAND("the compositor places the window, and a client never learns where.");
    TForm1 *window = fixture.window;
    const QRect available = window->screen()->availableGeometry();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // On X11 the window manager's own frame, once it has framed the window;
    // offscreen nothing frames it, and the allowance stands in.
    QRect outer = outerRectangle();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTRY_VERIFY(window->frameGeometry().size() != window->size());
        outer = window->frameGeometry();
    }
    // Across, the allowance is wider than a frame (16 where Windows' borders
    // take about 10 at 150 %), and 1366 pixels at 150 % leave 911: the window
    // itself is on the screen across, its frame from top to bottom.
    const QRect across(fixture.window->x(), outer.y(), fixture.window->width(), outer.height());
    QVERIFY2(available.contains(across), qPrintable(QStringLiteral("window %1,%2 %3x%4 with its frame on %5,%6 %7x%8")
                                                       .arg(outer.x())
                                                       .arg(outer.y())
                                                       .arg(outer.width())
                                                       .arg(outer.height())
                                                       .arg(available.x())
                                                       .arg(available.y())
                                                       .arg(available.width())
                                                       .arg(available.height())));
}

void SmallScreenTest::bottomControlsOnTheScreen()
{
    // One line: nothing scrolls yet, and the lowest controls are inside the
    // window's client area, which is inside the screen.
    TForm1 *window = fixture.window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QWidget *area = window->ClientArea();
    const QRect visible(area->mapTo(window, QPoint(0, 0)), area->size());
    for (const QWidget *control : {static_cast<const QWidget *>(window->Button1),
                                   static_cast<const QWidget *>(window->Edit1),
                                   static_cast<const QWidget *>(window->MaskEdit1)}) {
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        QVERIFY2(visible.contains(place), qPrintable(control->objectName()));
    }
}

QTEST_MAIN(SmallScreenTest)
#include "SmallScreenTest.moc"
