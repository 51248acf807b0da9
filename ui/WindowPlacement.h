#pragma once
// Where the main window opens: at its designed place where it fits on the
// screen, otherwise moved just enough to fit; and how large, on a screen
// smaller than the window.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kwaro::ui {

inline constexpr QPoint DesignedWindowPosition{1526, 587};

// A window's frame is not known until the desktop has framed it; until then
// the title bar and borders of common desktops are allowed for.
inline constexpr QSize FrameAllowance{16, 40};
// Across, what a window narrowed to the screen leaves for its side borders.
// Windows' frame at 150 % is 16 logical pixels across, but 6 of them are its
// invisible resizing edge, which may stand past the screen's edge; the
// visible borders of Windows, openbox and Qt's own Wayland frame take less
// than 10.
inline constexpr int FrameBordersAcross = 10;

// `frame` is the window's outer size; `available` the screen's free area.
QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect &available);

struct WindowHeights
{
    int start;
    int minimum;

    friend bool operator==(const WindowHeights &, const WindowHeights &) = default;
};

// The window's heights on a screen whose free area is `availableHeight`
// high, with `frameHeight` of title bar and borders around the window: as
// designed where the window fits; otherwise it starts as high as the free
// area allows, and may be made that small, so that the whole window, the
// total and "Generuj zamówienie" at its bottom included, is on the screen.
// Its content scrolls as at any other height.
//
// Designed 488, at least 420. On 1366 x 768 at 150 % (512 logical pixels
// high, Windows' taskbar takes 40 of them: 472 free) with a 40-pixel frame:
// 432, at least 420. On 1024 x 600 at 150 % (400 high, 360 free): 320, at
// least 320.
WindowHeights FitHeightsOnScreen(WindowHeights designed, int frameHeight, int availableHeight);

// The window's width on a screen whose free area is `availableWidth` wide,
// with `bordersWidth` of side borders: as designed where the window fits;
// otherwise the free area's width less the borders, and the client area
// scrolls sideways by what is missing.
//
// Designed 900. On 1366 x 768 at 150 % (910 logical pixels across) with 10
// of borders: 900. On 1280 x 720 at 150 % (853 across): 843.
int FitWidthOnScreen(int designed, int bordersWidth, int availableWidth);

}  // namespace kwaro::ui
