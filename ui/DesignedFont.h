#pragma once
// The font the order window was designed for, and the application's fonts.

#include <QFont>

namespace kwaro::ui {

// The geometry was designed for a 9-point Windows interface font at 96 dpi;
// Liberation Sans, an Arial-compatible face, keeps the texts inside their
// designed boxes; where it is missing, as on Windows, Arial does.
QFont DesignedFont();

// Makes the designed font the application's own, while menus, message boxes
// and tool tips keep the desktop's font they have always had. Called once,
// before the first window is made.
//
// Why: a line edit lays out its text in the application's font before it
// takes its parent's, so with the desktop's font as the application's, the
// window's first line edit loads a font file that nothing on it shows
// (0.4 MiB of the start-up's memory).
void UseDesignedFontForTheApplication();

}  // namespace kwaro::ui
