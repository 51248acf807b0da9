#pragma once
// What the window's message box says: its title for an error and for a
// notice, and what the user is told when the desktop has nothing to open a
// document or an address with: where the thing is, so that it can be opened
// by hand.

#include <QString>
#include <QUrl>

#include <string_view>

namespace kwaro::ui {

namespace MessageTitle {
inline constexpr std::string_view Error = "Błąd";
inline constexpr std::string_view Notice = "Informacja";
}  // namespace MessageTitle

// The order was written; `path` is the document's absolute path.
QString DocumentNotOpenedNotice(const QString &path);

// A documentation entry or "Kontakt": the address to type into a browser.
QString AddressNotOpenedNotice(const QUrl &address);

}  // namespace kwaro::ui
