/*
 * Fills the menu bar from the link tables, one action for each entry, and opens the entry's
 * address when it is triggered. The address is built only at that moment; if the desktop refuses
 * it, the window shows it in a notice.
 */
#include "ui/DocumentationMenu.h"

#include "order/ShellOperations.h"
#include "ui/MessageTexts.h"
#include "ui/DocumentationLinks.h"
#include "ui/ErrorReport.h"
#include "ui/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kwaro::ui {
namespace {

// `window` is told when the desktop cannot open the address.
QAction *AddLinkAction(QWidget *parent, QWidget *window, const DocumentationLink &link)
{
    auto *action = new QAction(ToQString(link.caption), parent);
    action->setObjectName(QLatin1String(link.entryName));
    // The handler keeps a reference to the link, not a copy, so the link must outlive the action.
    // Entries of the static tables do; a temporary or a by-value loop variable would dangle.
    QObject::connect(action, &QAction::triggered, parent, [&link, window] {
        if (!link.hasAddress())
            return;
        const QUrl address = LinkAddress(link);
        if (!ShellOperations::OpenWebAddress(address))
            ShowMessage(window, MessageKind::Notice, AddressNotOpenedNotice(address));
    });
    parent->addAction(action);
    return action;
}

}  // namespace

void BuildDocumentationMenu(QMenuBar *menuBar)
{
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *documents = menuBar->addMenu(ToQString(ProductDocumentationMenuCaption));
    documents->setObjectName(QStringLiteral("MenuItem1Menu"));
    documents->menuAction()->setObjectName(QStringLiteral("MenuItem1"));
    for (const DocumentationLink &link : ProductDocumentationLinks())
        AddLinkAction(documents, menuBar->window(), link);
    AddLinkAction(menuBar, menuBar->window(), ContactLink());
}

}  // namespace kwaro::ui
