#include "ui/brand/MakerMark.h"

#include "ui/brand/LogoLetteringOutline.h"
#include "ui/brand/MakerColours.h"

#include <QPainterPath>
#include <QtMath>

namespace kwaro::brand {

// Drawn on a grid of 32 units to the square's side, in floating point, so a
// 16 pixel icon and a 256 pixel one are the same picture.
void DrawMark(QPainter &painter, const QRectF &square)
{
    const double unit = square.width() / 32.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Maroon);
    painter.drawRoundedRect(square, square.width() / 6.0, square.width() / 6.0);
    const QPointF bulb(square.center().x(), square.top() + 23 * unit);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(bulb.x() - 3 * unit, square.top() + 4 * unit, 6 * unit, 20 * unit), 3 * unit,
                            3 * unit);
    painter.drawEllipse(bulb, 6 * unit, 6 * unit);
    painter.setBrush(Maroon);
    painter.drawEllipse(bulb, 3.5 * unit, 3.5 * unit);
    painter.drawRect(QRectF(bulb.x() - 1.2 * unit, square.top() + 11 * unit, 2.4 * unit, 10 * unit));
    painter.restore();
}

QImage MarkImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawMark(painter, QRectF(0, 0, size, size));
    return image;
}

namespace {

QPainterPath LetteringPath()
{
    using lettering::OutlineElement;
    QPainterPath path;
    path.setFillRule(lettering::WindingFill ? Qt::WindingFill : Qt::OddEvenFill);
    const auto &outline = lettering::Outline;
    for (std::size_t i = 0; i < std::size(outline); ++i) {
        const QPointF point(outline[i].x, outline[i].y);
        switch (outline[i].type) {
        case OutlineElement::MoveTo:
            path.moveTo(point);
            break;
        case OutlineElement::LineTo:
            path.lineTo(point);
            break;
        case OutlineElement::CurveTo:  // with its two control points after it
            if (i + 2 < std::size(outline)) {
                path.cubicTo(point, QPointF(outline[i + 1].x, outline[i + 1].y),
                             QPointF(outline[i + 2].x, outline[i + 2].y));
                i += 2;
            }
            break;
        case OutlineElement::CurveToData:
            break;
        }
    }
    return path;
}

}  // namespace

QImage LogoImage(qreal devicePixelRatio)
{
    QImage image(qCeil(LogoSize.width() * devicePixelRatio), qCeil(LogoSize.height() * devicePixelRatio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    // From here on in logical pixels: the painter scales to the device ones.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawMark(painter, QRectF(2, 2, 33, 33));
    // Filled as a shape: the window loads no bold face for five letters.
    static const QPainterPath lettering = LetteringPath();
    painter.fillPath(lettering, Maroon);
    return image;
}

}  // namespace kwaro::brand
