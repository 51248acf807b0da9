#include "ui/brand/MakerMark.h"

#include "ui/brand/MakerColours.h"

#include <QFont>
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

QImage LogoImage(qreal devicePixelRatio)
{
    QImage image(qCeil(LogoSize.width() * devicePixelRatio), qCeil(LogoSize.height() * devicePixelRatio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    // From here on in logical pixels: the painter scales to the device ones.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawMark(painter, QRectF(2, 2, 33, 33));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Maroon);
    painter.drawText(QRectF(42, 0, 132, LogoSize.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KWARO"));
    return image;
}

}  // namespace kwaro::brand
