#include "ui/AdministratorSettings.h"

namespace kwaro::ui {

bool PriceListCheckTurnedOff(const QSettings &settings)
{
    const QVariant value = settings.value(QLatin1String(PriceListCheckSetting));
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("0") || text == QLatin1String("nie") || text == QLatin1String("false") ||
           text == QLatin1String("off");
}

}  // namespace kwaro::ui
