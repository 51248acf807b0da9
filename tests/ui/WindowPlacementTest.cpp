// Where the main window opens: at its designed place (1526, 587) when it fits
// on the available screen there, otherwise moved just enough to fit.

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
};

void WindowPlacementTest::fitOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // The window's outer size in every row: 900 x 488 and a frame.
    QTest::newRow("fits at the designed place") << QRect(0, 0, 2560, 1440) << QPoint(1526, 587);
    QTest::newRow("fits exactly, touching right and bottom") << QRect(0, 0, 2442, 1115) << QPoint(1526, 587);
    QTest::newRow("one pixel too narrow") << QRect(0, 0, 2441, 1115) << QPoint(1525, 587);
    QTest::newRow("one pixel too low") << QRect(0, 0, 2442, 1114) << QPoint(1526, 586);
    QTest::newRow("full HD with a taskbar") << QRect(0, 0, 1920, 1040) << QPoint(1004, 512);
    QTest::newRow("screen area not at the origin") << QRect(100, 30, 1280, 994) << QPoint(464, 496);
    QTest::newRow("screen left of the primary one") << QRect(-1920, 0, 1920, 1080) << QPoint(-916, 552);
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

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
