#pragma once
// The menu bar from the keyboard: a lone Alt press, or F10, puts the keyboard
// into the menu bar with "Opis produktów" marked; arrow keys move along it,
// Enter or Down opens the list, Esc goes back to the control the user was
// in. The captions keep their look: no mnemonic letter is underlined.

class QMenuBar;

namespace kwaro::ui {

void EnableMenuBarKeys(QMenuBar *menuBar);

}  // namespace kwaro::ui
