// Writes the program's icon, drawn by the same code as the window's:
//
//   kwaro_icon_renderer OUTPUT_DIR ICON_NAME
//       OUTPUT_DIR/hicolor/<N>x<N>/apps/ICON_NAME.png for every size of the
//       icon theme, 16 to 256;
//   kwaro_icon_renderer --ico FILE
//       one Windows icon file holding every size Windows asks for, 16 to 256.
//
// The mark is pure geometry, so no window system is needed: the images are
// painted in memory, and the tool runs on a build machine without a display.

#include "IcoFile.h"

#include "ui/brand/MakerMark.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

int WriteThemeIcons(const char *program, const QDir &output, const QString &iconName)
{
    for (const int size : kwaro::brand::IconSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = output.filePath(folder + QLatin1Char('/') + iconName + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !kwaro::brand::MarkImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(path));
            return 1;
        }
    }
    return 0;
}

// The sizes of Windows' views at 100 % to 250 %: the small icons of menus and
// lists (16 to 40), the desktop's (48 and up), Explorer's large views (256).
constexpr int WindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

int WriteWindowsIcon(const char *program, const QString &path)
{
    QList<QImage> images;
    for (const int size : WindowsIconSizes)
        images.append(kwaro::brand::MarkImage(size));
    const QByteArray ico = kwaro::tools::IcoFile(images);
    QFile file(path);
    if (ico.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR ICON_NAME\n       %s --ico FILE\n", argv[0], argv[0]);
        return 2;
    }
    if (QString::fromLocal8Bit(argv[1]) == QLatin1String("--ico"))
        return WriteWindowsIcon(argv[0], QString::fromLocal8Bit(argv[2]));
    return WriteThemeIcons(argv[0], QDir(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]));
}
