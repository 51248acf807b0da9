#pragma once
// The maker's logo and logo mark, drawn rather than shipped as bitmaps.

#include <QIcon>
#include <QPixmap>

namespace kwaro::ui {

QPixmap MakerLogo();  // 174 x 37
QIcon MakerIcon();    // 32 x 32

}  // namespace kwaro::ui
