#include "ui/DesignedFont.h"

#include <QApplication>

namespace kwaro::ui {

// Asked for by name only: where the face is missing, fontconfig offers its
// metric-compatible stand-in (Arimo, Arial). Asking first whether the family
// exists would resolve it twice, 3 % of the start-up's work. Windows has no
// such stand-ins of its own, so its twin of the same widths, Arial, is named
// after it.
QFont DesignedFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(12);
    return font;
}

void UseDesignedFontForTheApplication()
{
    const QFont desktop = QApplication::font();
    QApplication::setFont(DesignedFont());
    // The windows the desktop draws for the program; a class's font holds
    // for the classes derived from it too.
    for (const char *className : {"QMenu", "QMessageBox", "QTipLabel"})
        QApplication::setFont(desktop, className);
}

}  // namespace kwaro::ui
