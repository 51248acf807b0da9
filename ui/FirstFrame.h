#pragma once
// Runs an action on the turn of the event loop after a window's first frame:
// what the user does not need in order to see the window waits until it is
// on the screen. The order window's icon is such: drawn in eight sizes for
// X11's window property, it put some 8 ms on a start of about 120 ms.

#include <functional>

class QWindow;

namespace kwaro::ui {

// WINDOW is shown (it has its platform window) and not yet exposed. Actions
// given for one window run in the order they were given.
void AfterFirstFrame(QWindow *window, std::function<void()> action);

}  // namespace kwaro::ui
