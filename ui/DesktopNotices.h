#pragma once
// What the user is told when the desktop has nothing to open a document or
// an address with: where the thing is, so that it can be opened by hand.

#include <QString>
#include <QUrl>

namespace kwaro::ui {

// The order was written; `path` is the document's absolute path.
QString DocumentNotOpenedNotice(const QString &path);

// A documentation entry or "Kontakt": the address to type into a browser.
QString AddressNotOpenedNotice(const QUrl &address);

}  // namespace kwaro::ui
