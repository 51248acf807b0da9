/*
 * Decides whether the check for a newer price list is off, first for one settings object, then for
 * a list of them, where the first place that says so wins and later ones are not looked at.
 */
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

bool PriceListCheckTurnedOff(const std::vector<std::unique_ptr<QSettings>> &places, QString *why)
{
    for (const auto &place : places) {
        // Tested before the value, as an unreadable place would otherwise look like one without
        // the setting.
        if (place->status() != QSettings::NoError) {
            *why = QStringLiteral("%1 cannot be read").arg(place->fileName());
            return true;
        }
        if (PriceListCheckTurnedOff(*place)) {
            *why = QStringLiteral("%1 in %2").arg(QLatin1String(PriceListCheckSetting), place->fileName());
            return true;
        }
    }
    return false;
}

}  // namespace kwaro::ui
