#include "ui/Logo.h"

#include <QFont>
#include <QPainter>

namespace kwaro::ui {
namespace {

const QColor Maroon(128, 0, 0);

// A thermometer in a maroon square: the mark of a maker of temperature monitors.
void DrawMark(QPainter &painter, const QRect &square)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Maroon);
    painter.drawRoundedRect(square, square.width() / 6.0, square.width() / 6.0);
    const double unit = square.width() / 32.0;
    const QPointF centre(square.center().x() + 0.5, square.top() + 23 * unit);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(centre.x() - 3 * unit, square.top() + 4 * unit, 6 * unit, 20 * unit), 3 * unit,
                            3 * unit);
    painter.drawEllipse(centre, 6 * unit, 6 * unit);
    painter.setBrush(Maroon);
    painter.drawEllipse(centre, 3.5 * unit, 3.5 * unit);
    painter.drawRect(QRectF(centre.x() - 1.2 * unit, square.top() + 11 * unit, 2.4 * unit, 10 * unit));
}

}  // namespace

QPixmap MakerLogo()
{
    QPixmap logo(174, 37);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawMark(painter, QRect(2, 2, 33, 33));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Maroon);
    painter.drawText(QRect(42, 0, 132, 37), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KWARO"));
    return logo;
}

QIcon MakerIcon()
{
    QPixmap mark(32, 32);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawMark(painter, QRect(0, 0, 32, 32));
    return QIcon(mark);
}

}  // namespace kwaro::ui
