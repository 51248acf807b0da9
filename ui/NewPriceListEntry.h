#pragma once
// The menu bar's entry that a newer price list is out, after "Kontakt":
// "Nowy cennik 01.2027". Choosing it opens the maker's download page, the
// program's own address; the notice only ever gives the list's date.

#include <QString>

class QMenuBar;

namespace kwaro::ui {

inline constexpr char NewPriceListEntryName[] = "MenuItemNowyCennik";

// PRICE_LIST as the title shows a list: "01.2027".
void ShowNewPriceListEntry(QMenuBar *menuBar, const QString &priceList);

}  // namespace kwaro::ui
