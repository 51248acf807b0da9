#pragma once
// Opening a link in an order form that offers the user's actions as calls
// (the web page's order editor): the link's steps, each through the form's
// own call, so the form's rules decide as they do for the user.

#include "link/OrderLink.h"

#include <string>
#include <vector>

namespace kwaro {

// The date field's text as keys typed into the page's date box from its
// start: its eight places, a blank one as the box's blank key.
// "1 .9 .2023" gives "1_9_2023".
std::string DeliveryDateAsTyped(std::string_view dateText);

template <class Editor>
void ReplayLinkSteps(Editor &editor, const std::vector<LinkAction> &steps)
{
    using Kind = LinkAction::Kind;
    for (const LinkAction &step : steps) {
        switch (step.kind) {
        case Kind::AddLine:
            editor.addLine();
            break;
        case Kind::ChooseProduct:
            editor.chooseProduct(step.line, step.product);
            break;
        case Kind::ClickOption:
            editor.clickOption(step.line, step.click.group, step.click.position);
            break;
        case Kind::TypeThreshold:
            editor.typeThreshold(step.line, step.field, step.text);
            break;
        case Kind::TypeQuantity:
            editor.typeQuantity(step.line, std::to_string(step.quantity));
            break;
        case Kind::TypeDeliveryDate:
            editor.typeDeliveryDate(DeliveryDateAsTyped(step.text));
            break;
        case Kind::TypeTotal:
            editor.typeTotal(step.text);
            break;
        }
    }
}

// The editor's order for a link: its snapshot and its lines' option groups.
template <class Editor>
LinkedOrder LinkedOrderOfEditor(const Editor &editor, std::string_view priceList)
{
    std::vector<std::array<GroupState, 2>> groups;
    for (int k = 1; k <= editor.lineCount(); ++k)
        groups.push_back({editor.line(k).groups[0].state, editor.line(k).groups[1].state});
    return LinkedOrderOf(editor.snapshot(), groups, priceList);
}

}  // namespace kwaro
