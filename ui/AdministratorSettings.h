#pragma once
// What an administrator sets for every user of the computer, where this
// system keeps such settings:
//   Linux:    the file /etc/kwaro/kwaro.conf, a line  SprawdzajNowyCennik=0
//   Windows:  HKEY_LOCAL_MACHINE\Software\KWARO\ProgramCennikowy, the
//             DWORD value SprawdzajNowyCennik = 0, in the machine's own
//             view of the registry or in the 32-bit programs' view
//             (WOW6432Node), where a 32-bit tool writes it
// Either turns off the check for a newer price list; without them it is on.

#include "ui/ApplicationIdentity.h"

#include <QSettings>
#include <QString>

#include <memory>
#include <vector>

namespace kwaro::ui {

using identity::PriceListCheckSetting;

// The settings for every user, each place this system may keep them
// (AdministratorSettingsPosix.cpp, AdministratorSettingsWindows.cpp), and
// where they are, as a user or an administrator names the place:
// "/etc/kwaro/kwaro.conf".
std::vector<std::unique_ptr<QSettings>> SettingsForEveryUser();
QString SettingsForEveryUserLocation();

// Whether SETTINGS turn the check off: SprawdzajNowyCennik is 0 (or "nie",
// "false", "off"). Anything else, or nothing, leaves it on.
bool PriceListCheckTurnedOff(const QSettings &settings);

// Whether any of PLACES turns the check off. A place that is there but
// cannot be read turns it off as well: the administrator meant something
// by it. WHY says which place decided, and how, for the debug output.
bool PriceListCheckTurnedOff(const std::vector<std::unique_ptr<QSettings>> &places, QString *why);

}  // namespace kwaro::ui
