#pragma once
// The name in the logo, "KWARO" in Liberation Sans Bold 28 px, kept as its
// outline: the build takes the outline from the font (tools/lettering), and
// the window fills it like any other shape, at any scale, without loading a
// bold face when it starts.

#include <QRectF>

namespace kwaro::brand::lettering {

inline constexpr char Text[] = "KWARO";
inline constexpr char Family[] = "Liberation Sans";
inline constexpr int PixelSize = 28;
// Where the logo sets it, in the logo's logical pixels: left-aligned and
// centred vertically in this box.
inline constexpr QRectF Box(42, 0, 132, 37);

// One point of the outline, as QPainterPath keeps it: a cubic curve is a
// CurveTo point followed by two CurveToData points.
struct OutlineElement {
    enum Type { MoveTo, LineTo, CurveTo, CurveToData };
    Type type;
    double x;
    double y;
};

}  // namespace kwaro::brand::lettering
