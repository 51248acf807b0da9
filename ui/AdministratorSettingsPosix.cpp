/*
 * Supplies the single INI file as a list of one, so callers can loop over places whatever their
 * number.
 */
#include "ui/AdministratorSettings.h"

namespace kwaro::ui {

QString SettingsForEveryUserLocation() { return QStringLiteral("/etc/kwaro/kwaro.conf"); }

std::vector<std::unique_ptr<QSettings>> SettingsForEveryUser()
{
    std::vector<std::unique_ptr<QSettings>> places;
    places.push_back(std::make_unique<QSettings>(SettingsForEveryUserLocation(), QSettings::IniFormat));
    return places;
}

}  // namespace kwaro::ui
