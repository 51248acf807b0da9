#pragma once
// Where the main window opens: at its designed place where it fits on the
// screen, otherwise moved just enough to fit.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kwaro::ui {

inline constexpr QPoint DesignedWindowPosition{1526, 587};

// A window's frame is not known until the desktop has framed it; until then
// the title bar and borders of common desktops are allowed for.
inline constexpr QSize FrameAllowance{16, 40};

// `frame` is the window's outer size; `available` the screen's free area.
QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect &available);

}  // namespace kwaro::ui
