/*
 * Keeps one entry per menu bar: the first call adds it and connects it to the download page, and a
 * later call finds it by its object name and changes only the caption.
 */
#include "ui/NewPriceListEntry.h"

#include "order/ShellOperations.h"
#include "ui/ErrorReport.h"
#include "ui/MessageTexts.h"
#include "ui/ReleaseAddresses.h"

#include <QAction>
#include <QMenuBar>

namespace kwaro::ui {

void ShowNewPriceListEntry(QMenuBar *menuBar, const QString &priceList)
{
    const QString caption = QStringLiteral("Nowy cennik %1").arg(priceList);
    if (auto *shown = menuBar->findChild<QAction *>(QLatin1String(NewPriceListEntryName))) {
        shown->setText(caption);
        return;
    }
    auto *entry = new QAction(caption, menuBar);
    entry->setObjectName(QLatin1String(NewPriceListEntryName));
    QWidget *window = menuBar->window();
    // The menu bar as context ends the connection with it. The window is looked up once, above, so
    // the bar must already be in it.
    QObject::connect(entry, &QAction::triggered, menuBar, [window] {
        const QUrl address{QString::fromLatin1(DownloadPageAddress)};
        if (!ShellOperations::OpenWebAddress(address))
            ShowMessage(window, MessageKind::Notice, AddressNotOpenedNotice(address));
    });
    menuBar->addAction(entry);
}

}  // namespace kwaro::ui
