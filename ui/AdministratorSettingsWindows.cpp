#include "ui/AdministratorSettings.h"

namespace kwaro::ui {

QString SettingsForEveryUserLocation()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + QLatin1String(identity::MachineSettingsKey);
}

std::vector<std::unique_ptr<QSettings>> SettingsForEveryUser()
{
    // The machine's own view of the registry, where an administrator's
    // reg.exe or a group policy writes; then the 32-bit programs' view
    // (Software\WOW6432Node\...), where a 32-bit deployment tool's writes
    // land.
    std::vector<std::unique_ptr<QSettings>> places;
    places.push_back(std::make_unique<QSettings>(SettingsForEveryUserLocation(), QSettings::Registry64Format));
    places.push_back(std::make_unique<QSettings>(SettingsForEveryUserLocation(), QSettings::Registry32Format));
    return places;
}

}  // namespace kwaro::ui
