#pragma once
// The windows were designed in client-area coordinates: a control inside a
// group box is placed relative to the box's inner area, below its caption.
// Qt places children relative to the box's outer corner, so the inner
// area's offset is added here, in one place.

#include <QRect>
#include <QWidget>

namespace kwaro::ui {

// Border and caption of a designed group box: a 352 x 120 box has a 348 x 100
// client area, its top left at (2, 18).
inline constexpr int GroupBoxClientLeft = 2;
inline constexpr int GroupBoxClientTop = 18;
inline constexpr int GroupBoxClientRight = 2;
inline constexpr int GroupBoxClientBottom = 2;

inline QRect InGroupBoxClient(int left, int top, int width, int height)
{
    return {left + GroupBoxClientLeft, top + GroupBoxClientTop, width, height};
}

// Creates a child widget with its design name and place.
template <typename Widget, typename... Args>
Widget *MakeControl(QWidget *parent, const char *name, const QRect &geometry, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace kwaro::ui
