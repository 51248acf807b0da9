/*
 * Puts the path, with the system's own separators, or the encoded address on a line of its own in
 * a fixed Polish text.
 */
#include "ui/MessageTexts.h"

#include <QDir>

namespace kwaro::ui {

QString DocumentNotOpenedNotice(const QString &path)
{
    return QStringLiteral("Zamówienie zapisano w pliku:\n%1\n\n"
                          "Nie udało się otworzyć go w edytorze tekstu. "
                          "Plik można otworzyć dowolnym edytorem tekstu.")
        .arg(QDir::toNativeSeparators(path));
}

QString AddressNotOpenedNotice(const QUrl &address)
{
    // A single arg() call, so percent sequences such as %20 in the encoded address are not taken
    // for place markers.
    return QStringLiteral("Nie udało się otworzyć adresu:\n%1\n\n"
                          "Adres można wpisać w przeglądarce internetowej.")
        .arg(address.toString(QUrl::FullyEncoded));
}

}  // namespace kwaro::ui
