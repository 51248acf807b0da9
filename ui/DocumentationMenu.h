#pragma once
// The menu bar: "Opis produktów" with the maker's documents, and "Kontakt"
// acting directly on the bar. Each entry opens its address in the browser;
// the entries without an address do nothing.

class QMenuBar;

namespace kwaro::ui {

void BuildDocumentationMenu(QMenuBar *menuBar);

}  // namespace kwaro::ui
