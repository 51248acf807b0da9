// The window on a scaled screen (QT_SCALE_FACTOR, set by CTest): the layout
// keeps its logical pixels, and the logo and the icon are drawn for the
// screen's device pixels instead of being stretched from a small picture.

#include "UiTestSupport.h"

#include "ui/brand/MakerMark.h"

#include <QGuiApplication>
#include <QLabel>

using namespace kwaro::uitest;

class ScaledWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void windowKeepsItsLogicalSize();
    void layoutKeepsItsLogicalPixels();
    void logoDrawnForTheScreen();
    void iconDrawnForTheScreen();

private:
    qreal scale = 1;
    WindowFixture fixture;
};

void ScaledWindowTest::initTestCase()
{
    bool isNumber = false;
    scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    QVERIFY2(isNumber && scale > 1, "runs with QT_SCALE_FACTOR above 1");
    QCOMPARE(qApp->devicePixelRatio(), scale);
}

void ScaledWindowTest::windowKeepsItsLogicalSize()
{
    KWARO_SKIP_ON_WAYLAND("the client draws the window's frame; at a scale its 3-pixel borders do not divide, "
                          "Qt rounds their half pixels into the window's size.");
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    QCOMPARE(fixture.window->size(), QSize(900, 488));
}

void ScaledWindowTest::layoutKeepsItsLogicalPixels()
{
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    QCOMPARE(fixture.window->Image1->geometry(), QRect(696, 192, 176, 40));
    QCOMPARE(fixture.window->GB4->geometry(), QRect(360, 160, 223, 71));
    QCOMPARE(fixture.window->Button1->size(), QSize(125, 25));
}

void ScaledWindowTest::logoDrawnForTheScreen()
{
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    const QPixmap logo = fixture.window->Image1->pixmap();
    QCOMPARE(logo.devicePixelRatio(), scale);
    QCOMPARE(logo.deviceIndependentSize().toSize(), kwaro::brand::LogoSize);
    QCOMPARE(logo.toImage(), kwaro::brand::LogoImage(scale).convertToFormat(logo.toImage().format()));
    // What the screen shows: the window's own picture holds the logo pixel
    // for pixel where the label stands.
    const QImage shown = fixture.window->Image1->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.copy(QRect(QPoint(0, 0), logo.size())), logo.toImage().convertToFormat(shown.format()));
}

void ScaledWindowTest::iconDrawnForTheScreen()
{
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    QTRY_VERIFY(!fixture.window->windowIcon().isNull());  // once the first frame is out
    const QIcon icon = fixture.window->windowIcon();
    const int drawn = qRound(32 * scale);
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), scale);
    QCOMPARE(pixmap.size(), QSize(drawn, drawn));
    QImage expected = kwaro::brand::MarkImage(drawn);
    expected.setDevicePixelRatio(scale);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

QTEST_MAIN(ScaledWindowTest)
#include "ScaledWindowTest.moc"
