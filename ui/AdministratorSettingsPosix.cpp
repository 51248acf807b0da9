#include "ui/AdministratorSettings.h"

namespace kwaro::ui {

QString SettingsForEveryUserLocation() { return QStringLiteral("/etc/kwaro/kwaro.conf"); }

std::unique_ptr<QSettings> SettingsForEveryUser()
{
    return std::make_unique<QSettings>(SettingsForEveryUserLocation(), QSettings::IniFormat);
}

}  // namespace kwaro::ui
