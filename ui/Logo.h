#pragma once
// The maker's logo and logo mark as the window shows them, drawn for the
// screen they appear on.

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace kwaro::ui {

// The logo, 174 x 37 logical pixels, drawn at the given ratio of device
// pixels to logical ones.
QPixmap MakerLogo(qreal devicePixelRatio);

// The window icon: the mark drawn at each size the desktop asks for, so
// neither a title bar nor a task switcher, at any scale, stretches a small
// one. It lists the theme's sizes, 16 to 256, as the ones it has.
QIcon MakerIcon();

// Shows the logo at its top left and draws it anew whenever the window is
// painted at another device pixel ratio (another screen, another scale), so
// the logo stays crisp while its place and size in logical pixels stay put.
class MakerLogoLabel : public QLabel
{
public:
    explicit MakerLogoLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawForScreen();
};

}  // namespace kwaro::ui
