#include "ui/OrderLinkEntry.h"

#include "link/LinkMessages.h"
#include "link/OrderLink.h"
#include "ui/ApplicationIdentity.h"
#include "ui/CheckBoxGroup.h"
#include "ui/ErrorReport.h"
#include "ui/QtText.h"
#include "ui/ReleaseAddresses.h"
#include "ui/ScrollingClientArea.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>

#include <vector>

namespace kwaro::ui {
namespace {

// Every step through the control the user would have used, so that the
// window's own handlers price the lines and sum the total.
void TakeStep(TForm1 &window, const LinkAction &step)
{
    using Kind = LinkAction::Kind;
    TForm2 *line = window.Line(step.line);
    switch (step.kind) {
    case Kind::AddLine:
        window.Btn1Click();
        return;
    case Kind::ChooseProduct:
        line->CB1->setCurrentIndex(step.product);
        emit line->CB1->activated(step.product);
        return;
    case Kind::ClickOption: {
        CheckBoxGroup *group = step.click.group == OptionGroupId::First ? line->ChG1 : line->ChG2;
        group->item(step.click.position)->click();
        return;
    }
    case Kind::TypeThreshold: {
        QLineEdit *fields[] = {line->Edit1, line->Edit2, line->Edit3};
        fields[step.field - 1]->setText(ToQString(step.text));
        return;
    }
    case Kind::TypeQuantity:
        line->SE1->setValue(step.quantity);
        return;
    case Kind::TypeDeliveryDate: {
        // The mask shows "_" where nothing was typed.
        QString date = ToQString(step.text);
        date.replace(QLatin1Char(' '), QLatin1Char('_'));
        window.MaskEdit1->setText(date);
        return;
    }
    case Kind::TypeTotal:
        window.Edit1->setText(ToQString(step.text));
        return;
    }
}

}  // namespace

std::string WindowOrderLink(const TForm1 &window)
{
    std::vector<std::array<GroupState, 2>> groups;
    for (int k = 1; k <= LineCount; ++k)
        if (const TForm2 *line = window.Line(k))
            groups.push_back(line->GroupStates());
    return OrderLinkAddress(WebPageAddress, LinkedOrderOf(window.Snapshot(), groups, identity::PriceList));
}

void AddCopyLinkEntry(QMenuBar *menuBar, TForm1 *window)
{
    auto *action = new QAction(ToQString(LinkMessage::CopyLinkCaption), menuBar);
    // Named as the bar's other entries are, by place.
    action->setObjectName(QStringLiteral("MenuItem3"));
    QObject::connect(action, &QAction::triggered, window, [window] { CopyOrderLink(window); });
    menuBar->addAction(action);
}

void CopyOrderLink(TForm1 *window)
{
    const std::string link = WindowOrderLink(*window);
    if (link.size() > MaxOrderLinkBytes) {
        ShowMessage(window, MessageKind::Notice, ToQString(LinkMessage::OrderTooLargeForLink));
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(ToQString(link), QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(ToQString(link), QClipboard::Selection);
    ShowMessage(window, MessageKind::Notice, ToQString(LinkMessage::LinkCopied));
}

bool OpenOrderLink(TForm1 *window, const QString &link)
{
    const OrderLinkReading reading = ReadOrderLink(ToUtf8(link), identity::PriceList);
    if (!reading.order) {
        ShowMessage(window, MessageKind::Error, ToQString(reading.refusal));
        return false;
    }
    for (const LinkAction &step : reading.actions)
        TakeStep(*window, step);
    // Each "+" scrolled down to the new line; the order is read from line 1.
    window->ClientArea()->setPosition(0);
    if (!reading.notice.empty())
        ShowMessage(window, MessageKind::Notice, ToQString(reading.notice));
    return true;
}

}  // namespace kwaro::ui
