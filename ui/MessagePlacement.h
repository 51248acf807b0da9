#pragma once
// Where the window's message box stands: beside the main window, so that it
// covers none of the window's controls and the user can go on typing and
// still see "Generuj zamówienie". It tries right of the window, then left,
// below and above, and takes the first place the screen's free area holds
// whole. When none does, it takes the place, kept on screen, where it covers
// the least of the window.
//
// A 900 x 528 window at (100, 100) on a 1920 x 1040 screen, box 300 x 120:
// right of the window, (1008, 100), 8 pixels from its right edge.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kwaro::ui {

inline constexpr int MessageGap = 8;

// `window` and `box` are outer (frame) sizes; `available` the screen's free area.
QPoint MessageBoxPosition(const QRect &window, QSize box, const QRect &available);

}  // namespace kwaro::ui
