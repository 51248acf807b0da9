#pragma once
// The order as a link, in the window: "Kopiuj link" on the menu bar puts
// the link to the window's order on the clipboard, and a link given on the
// command line opens the program with its order.

#include <QString>

#include <string>

class QMenuBar;
class TForm1;

namespace kwaro::ui {

// The published web page's address with the window's order in its fragment.
std::string WindowOrderLink(const TForm1 &window);

// "Kopiuj link", after the entries already on the bar.
void AddCopyLinkEntry(QMenuBar *menuBar, TForm1 *window);

// Puts the link on the clipboard and, where the system has one (X11), on
// the selection too, and tells the user so.
void CopyOrderLink(TForm1 *window);

// Opens `link` in a window that holds a fresh order, through the window's
// own controls. A refused link leaves the order as it is and says why; a
// link of another price list opens with today's prices and says so.
// Returns whether the order was opened.
bool OpenOrderLink(TForm1 *window, const QString &link);

}  // namespace kwaro::ui
