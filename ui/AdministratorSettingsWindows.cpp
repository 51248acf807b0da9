#include "ui/AdministratorSettings.h"

namespace kwaro::ui {

QString SettingsForEveryUserLocation()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\KWARO\\ProgramCennikowy");
}

std::unique_ptr<QSettings> SettingsForEveryUser()
{
    // A 64-bit program reads the machine's own view of the registry, where an
    // administrator's reg.exe or a group policy writes.
    return std::make_unique<QSettings>(SettingsForEveryUserLocation(), QSettings::NativeFormat);
}

}  // namespace kwaro::ui
