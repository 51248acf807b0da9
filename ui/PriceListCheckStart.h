#pragma once
// When the program asks whether a newer price list is out: once a run, a
// second after the window's first frame, unless the command line (--bez-sprawdzania-cennika)
// or the administrator (AdministratorSettings.h) turned the check off. Only
// news changes the window: one more entry on its menu bar.

#include "update/PriceListCheck.h"

#include <QString>
#include <QUrl>

class QMainWindow;

namespace kwaro::ui {

// Asks ADDRESS now through FETCHER; on news the window's menu bar shows
// "Nowy cennik ...". The check belongs to WINDOW.
update::PriceListCheck *StartPriceListCheck(QMainWindow *window, update::NoticeFetcher *fetcher, const QUrl &address,
                                            const update::FetchLimits &limits = update::NoticeLimits);

// A second after WINDOW (shown) has its first frame out, when the settings
// for every user leave the check on: loads the fetcher plugin FETCHER_FILE
// and asks ADDRESS. Whatever fails is said in the debug output only.
void CheckForNewerPriceListWhenIdle(QMainWindow *window, const QUrl &address, const QString &fetcherFile);

}  // namespace kwaro::ui
