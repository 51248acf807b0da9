// Where the main window opens: at its designed place (1526, 587) when it fits
// on the available screen there, otherwise moved just enough to fit; and how
// high and how wide, on a screen lower or narrower than the window.

#include "ui/WindowPlacement.h"

#include <QTest>

using kwaro::ui::DesignedWindowPosition;
using kwaro::ui::FitOnScreen;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void fitOnScreen_data();
    void fitOnScreen();
    void fitHeightsOnScreen_data();
    void fitHeightsOnScreen();
    void fitWidthOnScreen_data();
    void fitWidthOnScreen();
};

void WindowPlacementTest::fitOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // The window's outer size in every row: 900 x 488 and a frame.
    QTest::newRow("fits at the designed place") << QRect(0, 0, 2560, 1440) << QPoint(1526, 587);
    // 1526 + 916 = 2442 and 587 + 528 = 1115: the far edges may coincide with the screen's. The
    // next two rows take one pixel off each side in turn.
    QTest::newRow("fits exactly, touching right and bottom") << QRect(0, 0, 2442, 1115) << QPoint(1526, 587);
    QTest::newRow("one pixel too narrow") << QRect(0, 0, 2441, 1115) << QPoint(1525, 587);
    QTest::newRow("one pixel too low") << QRect(0, 0, 2442, 1114) << QPoint(1526, 586);
    QTest::newRow("full HD with a taskbar") << QRect(0, 0, 1920, 1040) << QPoint(1004, 512);
    // The area's own offset counts: its right edge is 100 + 1280 = 1380, and 1380 - 916 = 464.
    QTest::newRow("screen area not at the origin") << QRect(100, 30, 1280, 994) << QPoint(464, 496);
    QTest::newRow("screen left of the primary one") << QRect(-1920, 0, 1920, 1080) << QPoint(-916, 552);
    // The near edges bind too: 1526 lies left of 1600 and 587 above 700, so both coordinates move
    // up to the area's corner.
    QTest::newRow("designed place above and left of the area")
        << QRect(1600, 700, 1920, 1080) << QPoint(1600, 700);
    QTest::newRow("screen smaller than the window: top left stays on it")
        << QRect(0, 0, 800, 500) << QPoint(0, 0);
}

void WindowPlacementTest::fitOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    const QSize frame(916, 528);
    QCOMPARE(FitOnScreen(DesignedWindowPosition, frame, available), expected);
}

void WindowPlacementTest::fitHeightsOnScreen_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("minimum");

    // Designed 488, at least 420, in a frame 40 high.
    QTest::newRow("full HD with a taskbar: as designed") << 1040 << 488 << 420;
    QTest::newRow("exactly the window and its frame") << 528 << 488 << 420;
    QTest::newRow("one pixel lower") << 527 << 487 << 420;
    QTest::newRow("1366 x 768 at 150 % with a taskbar") << 472 << 432 << 420;
    // 400 - 40 = 360 is below 420, so the minimum has to come down with the start height.
    QTest::newRow("lower than the least height") << 400 << 360 << 360;
    // 30 - 40 is negative; both heights stop at 1.
    QTest::newRow("no room at all: a pixel stays") << 30 << 1 << 1;
}

void WindowPlacementTest::fitHeightsOnScreen()
{
    QFETCH(int, available);
    QFETCH(int, start);
    QFETCH(int, minimum);

    const kwaro::ui::WindowHeights fitted = kwaro::ui::FitHeightsOnScreen({488, 420}, 40, available);
    QCOMPARE(fitted.start, start);
    QCOMPARE(fitted.minimum, minimum);
}

void WindowPlacementTest::fitWidthOnScreen_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("width");

    // Designed 900, with 10 of side borders.
    QTest::newRow("full HD: as designed") << 1920 << 900;
    QTest::newRow("exactly the window and its borders") << 910 << 900;
    QTest::newRow("one pixel narrower") << 909 << 899;
    QTest::newRow("1280 x 720 at 150 %") << 853 << 843;
    QTest::newRow("1600 x 900 at 200 %") << 800 << 790;
    QTest::newRow("no room at all: a pixel stays") << 4 << 1;
}

void WindowPlacementTest::fitWidthOnScreen()
{
    QFETCH(int, available);
    QFETCH(int, width);

    QCOMPARE(kwaro::ui::FitWidthOnScreen(900, 10, available), width);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
