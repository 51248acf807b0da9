#include "ui/DesignedFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace kwaro::ui {

QFont DesignedFont()
{
    QFont font = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) ? QFont(QStringLiteral("Liberation Sans"))
                                                                            : QFont();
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
