#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kwaro::ui {

namespace {

// qtbase_pl.qm holds every text of Qt's widgets, dialogs and key names; the
// catch-all qt_pl.qm would only load it through a second file.
constexpr char QtBaseTranslation[] = "qtbase_pl.qm";

}  // namespace

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool InstallQtPolishTranslation(const QString &folder)
{
    // Owned by the application, so it lives as long as the texts it gives.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLatin1String(QtBaseTranslation), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace kwaro::ui
