#pragma once
// Where the main window opens: at its designed place where it fits on the
// screen, otherwise moved just enough to fit.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kwaro::ui {

inline constexpr QPoint DesignedWindowPosition{1526, 587};

// `frame` is the window's outer size; `available` the screen's free area.
QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect &available);

}  // namespace kwaro::ui
