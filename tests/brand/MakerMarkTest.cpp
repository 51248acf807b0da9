// The mark and the logo are painted for the pixels they land on: each icon
// size and each screen scale gets a picture of its own rather than a
// stretched one, and the theme icons the build renders are that same picture.

#include "ui/Logo.h"
#include "ui/brand/MakerColours.h"
#include "ui/brand/MakerMark.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <utility>

using namespace kwaro::brand;

namespace {

// The build tool that renders the icons, where this build has one to run.
#ifdef KWARO_ICON_RENDERER
const QString IconRenderer = QStringLiteral(KWARO_ICON_RENDERER);
#else
const QString IconRenderer;
#endif

// The mark on its grid of 32 units to the side: a point left of the
// thermometer (maroon) and one on its stem above the mercury (white), both
// far enough from any edge that a pixel there is fully covered at 16 pixels.
QPoint MaroonPoint(int size) { return {size * 5 / 32, size / 2}; }
QPoint StemPoint(int size) { return {size / 2 - 1, size / 4}; }

QColor Opaque(const QColor &colour) { return QColor(colour.red(), colour.green(), colour.blue()); }

QList<int> Sizes() { return QList<int>(IconSizes.begin(), IconSizes.end()); }

}  // namespace

class MakerMarkTest : public QObject
{
    Q_OBJECT

private slots:
    void markAtEverySize_data();
    void markAtEverySize();
    void windowIconCarriesEverySizeUnscaled_data();
    void windowIconCarriesEverySizeUnscaled();
    void logoDrawnAtTheScreenScale_data();
    void logoDrawnAtTheScreenScale();
    void letteringStandsWhereTheTextWould_data();
    void letteringStandsWhereTheTextWould();
    void rendererWritesTheThemeFromTheSameDrawing();
    void rendererWritesTheWindowsIconFromTheSameDrawing();
    void rendererRefusesAWrongCommandLine();
};

void MakerMarkTest::markAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : IconSizes)
        QTest::addRow("%d px", size) << size;
}

void MakerMarkTest::markAtEverySize()
{
    QFETCH(int, size);
    const QImage mark = MarkImage(size);
    QCOMPARE(mark.size(), QSize(size, size));
    QCOMPARE(mark.pixelColor(MaroonPoint(size)), Opaque(Maroon));
    QCOMPARE(mark.pixelColor(StemPoint(size)), QColor(Qt::white));
    // Rounded corners: the very corner stays see-through on any background.
    QVERIFY2(mark.pixelColor(0, 0).alpha() < 128, qPrintable(QString::number(mark.pixelColor(0, 0).alpha())));
    QCOMPARE(mark.pixelColor(size - 1, size - 1).alpha(), mark.pixelColor(0, 0).alpha());
}

void MakerMarkTest::windowIconCarriesEverySizeUnscaled_data()
{
    QTest::addColumn<int>("logicalSize");
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::addColumn<int>("drawnSize");

    QTest::newRow("title bar") << 16 << 1.0 << 16;
    QTest::newRow("title bar at 1.5") << 16 << 1.5 << 24;
    QTest::newRow("title bar at 2") << 16 << 2.0 << 32;
    QTest::newRow("panel at 2") << 24 << 2.0 << 48;
    QTest::newRow("task switcher at 2") << 128 << 2.0 << 256;
    QTest::newRow("between the theme's sizes") << 20 << 1.25 << 25;
}

// A desktop asks for the icon at its size in logical pixels on a screen of
// some scale; it gets the mark drawn at exactly that many device pixels.
void MakerMarkTest::windowIconCarriesEverySizeUnscaled()
{
    QFETCH(int, logicalSize);
    QFETCH(qreal, devicePixelRatio);
    QFETCH(int, drawnSize);

    const QIcon icon = kwaro::ui::MakerIcon();
    QList<QSize> expectedSizes;
    for (const int size : IconSizes)
        expectedSizes.append(QSize(size, size));
    QCOMPARE(icon.availableSizes(), expectedSizes);

    const QPixmap pixmap = icon.pixmap(QSize(logicalSize, logicalSize), devicePixelRatio);
    QCOMPARE(pixmap.size(), QSize(drawnSize, drawnSize));
    QImage expected = MarkImage(drawnSize);
    expected.setDevicePixelRatio(devicePixelRatio);
    QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void MakerMarkTest::logoDrawnAtTheScreenScale_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// The logo keeps its 174 x 37 logical pixels and is painted on the device
// pixels: the mark's left edge, at logical x 2, falls on a pixel boundary at
// these scales, so a freshly drawn logo turns from white to maroon from one
// pixel to the next, where a stretched one would blur the edge.
void MakerMarkTest::logoDrawnAtTheScreenScale()
{
    QFETCH(qreal, devicePixelRatio);
    const QPixmap logo = kwaro::ui::MakerLogo(devicePixelRatio);
    QCOMPARE(logo.devicePixelRatio(), devicePixelRatio);
    QCOMPARE(logo.deviceIndependentSize().toSize(), LogoSize);

    const QImage image = logo.toImage();
    const int edge = qRound(2 * devicePixelRatio);
    const int middle = qRound(LogoSize.height() / 2.0 * devicePixelRatio);
    QCOMPARE(image.pixelColor(edge - 1, middle), QColor(Qt::white));
    QCOMPARE(image.pixelColor(edge, middle), Opaque(Maroon));
    // Letters in maroon right of the mark: "KWARO" is drawn, not left out
    // for want of a font.
    int maroonPixels = 0;
    for (int x = qRound(42 * devicePixelRatio); x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            maroonPixels += image.pixelColor(x, y) == Opaque(Maroon);
    QVERIFY2(maroonPixels > 100 * devicePixelRatio * devicePixelRatio, qPrintable(QString::number(maroonPixels)));
}

void MakerMarkTest::letteringStandsWhereTheTextWould_data() { logoDrawnAtTheScreenScale_data(); }

// The name is filled from an outline taken at build time; it must cover what
// the font itself would draw in the logo's box, to a pixel.
void MakerMarkTest::letteringStandsWhereTheTextWould()
{
    QFETCH(qreal, devicePixelRatio);
    const QImage logo = kwaro::brand::LogoImage(devicePixelRatio);

    QImage text(logo.size(), QImage::Format_RGB32);
    text.setDevicePixelRatio(devicePixelRatio);
    text.fill(Qt::white);
    {
        QPainter painter(&text);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(28);
        // Where the outline comes from: the face's own shapes, not fitted to pixels.
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Maroon);
        painter.drawText(QRectF(42, 0, 132, LogoSize.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("KWARO"));
    }
    // Where the letters are dark, right of the mark.
    const auto letters = [&](const QImage &image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = qRound(40 * devicePixelRatio); x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect drawn = letters(logo);
    const QRect expected = letters(text);
    QVERIFY(!expected.isEmpty());
    for (const auto &[actual, wanted] : {std::pair{drawn.left(), expected.left()}, {drawn.right(), expected.right()},
                                         {drawn.top(), expected.top()}, {drawn.bottom(), expected.bottom()}})
        QVERIFY2(std::abs(actual - wanted) <= 1, qPrintable(QStringLiteral("letters at %1,%2 %3x%4 instead of %5,%6 %7x%8")
                                                              .arg(drawn.x()).arg(drawn.y()).arg(drawn.width())
                                                              .arg(drawn.height()).arg(expected.x()).arg(expected.y())
                                                              .arg(expected.width()).arg(expected.height())));
}

void MakerMarkTest::rendererWritesTheThemeFromTheSameDrawing()
{
    if (IconRenderer.isEmpty())
        QSKIP("the icon renderer runs on the build machine only");
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QProcess renderer;
    // Headless, as on a build machine: no display and no platform to reach one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    renderer.setProcessEnvironment(environment);
    renderer.start(IconRenderer, {output.path(), QStringLiteral("pl.example.Icon")});
    QVERIFY(renderer.waitForFinished());
    QCOMPARE(renderer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(renderer.exitCode(), 0);

    const QDir theme(output.filePath(QStringLiteral("hicolor")));
    QStringList folders = theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), Sizes().size());
    for (const int size : Sizes()) {
        const QString path = theme.filePath(QStringLiteral("%1x%1/apps/pl.example.Icon.png").arg(size));
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), MarkImage(size));
    }
}

// The program's icon on Windows (Explorer, the Start menu, the list of
// installed programs): one .ico of every size Windows' views ask for, each
// the drawing at that size, read back by Qt's own reader of the format.
void MakerMarkTest::rendererWritesTheWindowsIconFromTheSameDrawing()
{
    if (IconRenderer.isEmpty())
        QSKIP("the icon renderer runs on the build machine only");
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const QString path = output.filePath(QStringLiteral("kwaro.ico"));
    QProcess renderer;
    renderer.start(IconRenderer, {QStringLiteral("--ico"), path});
    QVERIFY(renderer.waitForFinished());
    QCOMPARE(renderer.exitCode(), 0);

    QImageReader reader(path, "ico");
    QList<int> sizes;
    for (int k = 0; k < reader.imageCount(); ++k) {
        QVERIFY(reader.jumpToImage(k));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(icon.width(), icon.height());
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), MarkImage(icon.width()));
        sizes.append(icon.width());
    }
    QCOMPARE(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

void MakerMarkTest::rendererRefusesAWrongCommandLine()
{
    if (IconRenderer.isEmpty())
        QSKIP("the icon renderer runs on the build machine only");
    QProcess renderer;
    renderer.start(IconRenderer, {QStringLiteral("only-a-folder")});
    QVERIFY(renderer.waitForFinished());
    QCOMPARE(renderer.exitCode(), 2);
    QVERIFY(renderer.readAllStandardError().contains("usage"));
    QVERIFY(!QFile::exists(QStringLiteral("only-a-folder")));
}

QTEST_MAIN(MakerMarkTest)
#include "MakerMarkTest.moc"
