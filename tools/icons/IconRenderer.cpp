// Writes the program's icon into an icon theme tree:
//
//   kwaro_icon_renderer OUTPUT_DIR ICON_NAME
//
// writes OUTPUT_DIR/hicolor/<N>x<N>/apps/ICON_NAME.png for every icon size,
// 16 to 256. The mark is pure geometry, so no window system is needed: the
// images are painted in memory, and the tool runs on a build machine without
// a display.

#include "ui/brand/MakerMark.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR ICON_NAME\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QString iconName = QString::fromLocal8Bit(argv[2]);
    for (const int size : kwaro::brand::IconSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = output.filePath(folder + QLatin1Char('/') + iconName + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !kwaro::brand::MarkImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
