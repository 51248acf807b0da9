#include "ui/Logo.h"

#include "ui/brand/MakerMark.h"

#include <QIconEngine>
#include <QPainter>

namespace kwaro::ui {

QPixmap MakerLogo(qreal devicePixelRatio) { return QPixmap::fromImage(brand::LogoImage(devicePixelRatio)); }

namespace {

// Draws the mark when a size is asked for, at exactly that size, rather than
// drawing every size at start-up: the window system asks for the sizes it
// lists (X11 all of them, once per window), a title bar at scale 1.5 for 24.
class MarkIconEngine : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new MarkIconEngine; }
    QString key() const override { return QStringLiteral("kwaro-mark"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : brand::IconSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return QPixmap::fromImage(brand::MarkImage(qMin(size.width(), size.height())));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        brand::DrawMark(*painter, QRectF(rect.x() + (rect.width() - side) / 2.0,
                                         rect.y() + (rect.height() - side) / 2.0, side, side));
    }
};

}  // namespace

QIcon MakerIcon() { return QIcon(new MarkIconEngine); }

MakerLogoLabel::MakerLogoLabel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    drawForScreen();
}

void MakerLogoLabel::paintEvent(QPaintEvent *event)
{
    if (pixmap().devicePixelRatio() != devicePixelRatioF())
        drawForScreen();
    QLabel::paintEvent(event);
}

void MakerLogoLabel::drawForScreen() { setPixmap(MakerLogo(devicePixelRatioF())); }

}  // namespace kwaro::ui
