#include "ui/DocumentationMenu.h"

#include "order/ShellOperations.h"
#include "ui/DocumentationLinks.h"
#include "ui/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kwaro::ui {
namespace {

QAction *AddLinkAction(QWidget *parent, const DocumentationLink &link)
{
    auto *action = new QAction(ToQString(link.caption), parent);
    action->setObjectName(QLatin1String(link.entryName));
    QObject::connect(action, &QAction::triggered, parent, [&link] {
        if (link.hasAddress())
            ShellOperations::OpenWebAddress(LinkAddress(link));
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
        AddLinkAction(documents, link);
    AddLinkAction(menuBar, ContactLink());
}

}  // namespace kwaro::ui
