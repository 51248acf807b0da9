#pragma once
// Qt's own texts in Polish: the context menus of text fields and spin boxes
// ("Cofnij", "Wytnij", "Kopiuj", "Wklej", "Zaznacz wszystko"), the buttons of
// Qt's dialogs and the names of keys. The program speaks Polish whatever the
// system's locale, so Qt's Polish translation is loaded always, not the one
// the locale would choose.

#include <QString>

namespace kwaro::ui {

// Where Qt's translations are looked for: Qt's own translations folder, which
// a qt.conf beside a program shipped with its Qt points at the folder of
// translations shipped with it.
QString QtTranslationsFolder();

// Installs Qt's Polish translation into the running application, from
// `folder`. Without the file the program goes on in Qt's English, saying
// nothing: a missing translation is no reason to refuse an order. Returns
// whether it was installed.
bool InstallQtPolishTranslation(const QString &folder = QtTranslationsFolder());

}  // namespace kwaro::ui
