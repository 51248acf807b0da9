#include "ui/Logo.h"

#include "ui/brand/MakerMark.h"

namespace kwaro::ui {

QPixmap MakerLogo(qreal devicePixelRatio) { return QPixmap::fromImage(brand::LogoImage(devicePixelRatio)); }

QIcon MakerIcon()
{
    QIcon icon;
    for (const int size : brand::IconSizes)
        icon.addPixmap(QPixmap::fromImage(brand::MarkImage(size)));
    return icon;
}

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
