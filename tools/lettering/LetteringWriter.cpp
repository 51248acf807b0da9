// Writes the outline of the logo's lettering, "KWARO" in Liberation Sans
// Bold 28 px placed as the logo sets it, as a C++ table:
//
//   kwaro_lettering_writer OUTPUT_HEADER
//
// The window then draws the name as a shape and loads no bold face at
// start-up. Taken from the font itself at build time, so the table is never
// edited by hand; the build fails if the font is missing, rather than set
// the name in whatever face the system offers instead.

#include "ui/brand/LogoLettering.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

const char *ElementType(QPainterPath::ElementType type)
{
    switch (type) {
    case QPainterPath::MoveToElement:
        return "MoveTo";
    case QPainterPath::LineToElement:
        return "LineTo";
    case QPainterPath::CurveToElement:
        return "CurveTo";
    case QPainterPath::CurveToDataElement:
        return "CurveToData";
    }
    return "MoveTo";
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_HEADER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    namespace lettering = kwaro::brand::lettering;

    QFont font(QString::fromLatin1(lettering::Family));
    font.setPixelSize(lettering::PixelSize);
    font.setBold(true);
    const QFontInfo resolved(font);
    if (resolved.family() != QLatin1String(lettering::Family) || !resolved.bold()) {
        std::fprintf(stderr, "%s: the logo needs %s Bold (Debian: fonts-liberation2); the system offers %s\n", argv[0],
                     lettering::Family, qPrintable(resolved.family()));
        return 1;
    }

    // As text set in the box, left-aligned and centred vertically.
    const QFontMetricsF metrics(font);
    const QRectF box = lettering::Box;
    const QPointF baseline(box.left(), box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent());
    QPainterPath path;
    path.addText(baseline, font, QString::fromLatin1(lettering::Text));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "// Written by kwaro_lettering_writer from " << resolved.family() << " Bold " << lettering::PixelSize
        << " px; do not edit.\n"
        << "#pragma once\n\n#include \"ui/brand/LogoLettering.h\"\n\n"
        << "namespace kwaro::brand::lettering {\n\n"
        << "inline constexpr bool WindingFill = " << (path.fillRule() == Qt::WindingFill ? "true" : "false") << ";\n"
        << "inline constexpr OutlineElement Outline[] = {\n";
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        out << "    {OutlineElement::" << ElementType(element.type) << ", " << QString::number(element.x, 'f', 4)
            << ", " << QString::number(element.y, 'f', 4) << "},\n";
    }
    out << "};\n\n}  // namespace kwaro::brand::lettering\n";
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 1;
}
