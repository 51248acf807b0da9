#pragma once
// What an administrator sets for every user of the computer, where this
// system keeps such settings:
//   Linux:    the file /etc/kwaro/kwaro.conf, a line  SprawdzajNowyCennik=0
//   Windows:  HKEY_LOCAL_MACHINE\Software\KWARO\ProgramCennikowy, the
//             DWORD value SprawdzajNowyCennik = 0
// Both turn off the check for a newer price list; without them it is on.

#include <QSettings>

#include <memory>

namespace kwaro::ui {

inline constexpr char PriceListCheckSetting[] = "SprawdzajNowyCennik";

// The settings for every user (AdministratorSettingsPosix.cpp,
// AdministratorSettingsWindows.cpp), and where they are, as a user or an
// administrator names the place: "/etc/kwaro/kwaro.conf".
std::unique_ptr<QSettings> SettingsForEveryUser();
QString SettingsForEveryUserLocation();

// Whether SETTINGS turn the check off: SprawdzajNowyCennik is 0 (or "nie",
// "false", "off"). Anything else, or nothing, leaves it on.
bool PriceListCheckTurnedOff(const QSettings &settings);

}  // namespace kwaro::ui
