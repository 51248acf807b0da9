#pragma once
// The maker's mark (a thermometer in a maroon square) and logo (the mark and
// the name), drawn rather than shipped as bitmaps, so that every size and
// every screen scale gets a picture of its own instead of a stretched one.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <array>

namespace kwaro::brand {

// The sizes an icon theme asks for, in pixels; the window icon carries the
// same set.
inline constexpr std::array<int, 8> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The logo in the window, in logical pixels.
inline constexpr QSize LogoSize(174, 37);

// Paints the mark into the square; nothing outside its rounded corners.
void DrawMark(QPainter &painter, const QRectF &square);

// The mark alone, size x size pixels, transparent outside the rounded square.
QImage MarkImage(int size);

// The logo on white, LogoSize logical pixels drawn at the given ratio of
// device pixels to logical ones: 348 x 74 pixels at 2. The name is the
// outline of its letters (LogoLettering.h), so no font is needed to draw it.
QImage LogoImage(qreal devicePixelRatio);

}  // namespace kwaro::brand
