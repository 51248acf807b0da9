// Where the message box stands: beside the window, so that it covers none of
// its controls; right, left, below or above, the first place the screen holds
// whole; otherwise on screen where it covers the least of the window.

#include "ui/MessagePlacement.h"

#include <QTest>

using kwaro::ui::MessageBoxPosition;

class MessagePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void messageBoxPosition_data();
    void messageBoxPosition();
};

void MessagePlacementTest::messageBoxPosition_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // The box is 300 x 120 in every row; the window 916 x 528 with its frame.
    const QRect fullHd(0, 0, 1920, 1040);
    QTest::newRow("right of the window") << QRect(100, 100, 916, 528) << fullHd << QPoint(1024, 100);
    QTest::newRow("right, touching the screen's edge") << QRect(696, 100, 916, 528) << fullHd << QPoint(1620, 100);
    QTest::newRow("one pixel short on the right: left") << QRect(697, 100, 916, 528) << fullHd << QPoint(389, 100);
    QTest::newRow("the designed place, fitted on screen: left")
        << QRect(1004, 512, 916, 528) << fullHd << QPoint(696, 512);
    QTest::newRow("beside, level with the top where the screen allows")
        << QRect(1004, 1000, 916, 528) << fullHd << QPoint(696, 920);
    QTest::newRow("no room beside: below, in line with the left edge")
        << QRect(0, 0, 1700, 528) << fullHd << QPoint(0, 536);
    QTest::newRow("no room beside or below: above")
        << QRect(0, 400, 1700, 600) << fullHd << QPoint(0, 272);
    // Left would start at 92, outside an area that starts at 100.
    QTest::newRow("screen area not at the origin")
        << QRect(400, 60, 916, 528) << QRect(100, 30, 1280, 994) << QPoint(400, 596);
    // 1024 x 600 holds no place whole. Pulled onto the screen, the box would
    // cover 192 x 120 pixels of the window on the right, 300 x 120 on the
    // left, and 300 x 48 below: below it is.
    QTest::newRow("small screen: on screen, covering the least")
        << QRect(0, 0, 916, 528) << QRect(0, 0, 1024, 600) << QPoint(0, 480);
}

void MessagePlacementTest::messageBoxPosition()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);

    QCOMPARE(MessageBoxPosition(window, QSize(300, 120), available), expected);
}

QTEST_APPLESS_MAIN(MessagePlacementTest)
#include "MessagePlacementTest.moc"
