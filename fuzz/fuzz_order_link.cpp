// The order link's reader: any text at all, as a link from a mail, a chat
// or a hand that edited it.
//
// Whatever it reads must be an order the window can reach: its steps,
// replayed in the page's order form (the window's rules, click for click),
// click only enabled items, choose only real products, type only accepted
// quantities, and end in exactly the order read. That order writes a link
// that reads back to itself. Anything else is a refusal with a message and
// no steps at all.

#include "FuzzCheck.h"

#include "web/EditorReplay.h"
#include "link/OrderLink.h"
#include "order/OrderDocument.h"
#include "web/OrderEditor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kwaro::fuzz::PrintEscaped;

namespace {

constexpr std::string_view TodaysList = "07.2023";

bool ClickIsOnAnEnabledItem(const kwaro::web::OrderEditor &editor, const kwaro::LinkAction &step)
{
    const kwaro::GroupState &state =
        editor.line(step.line).groups[step.click.group == kwaro::OptionGroupId::First ? 0 : 1].state;
    return step.click.position >= 0 && step.click.position < state.count &&
           state.enabled[static_cast<std::size_t>(step.click.position)];
}

// The date field's shape: ten places, "." at 3 and 6, digits or blanks.
bool IsDateFieldText(std::string_view date)
{
    if (date.size() != 10 || date[2] != '.' || date[5] != '.')
        return false;
    for (std::size_t i = 0; i < date.size(); ++i)
        if (i != 2 && i != 5 && date[i] != ' ' && (date[i] < '0' || date[i] > '9'))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view link(reinterpret_cast<const char *>(data), size);
    const kwaro::OrderLinkReading reading = kwaro::ReadOrderLink(link, TodaysList);
    if (!reading.order) {
        FUZZ_CHECK(reading.refusal.starts_with("Nie można otworzyć zamówienia z linku: "), PrintEscaped("link", link));
        FUZZ_CHECK(reading.actions.empty(), PrintEscaped("link", link));
        return 0;
    }
    FUZZ_CHECK(reading.refusal.empty(), PrintEscaped("link", link));

    kwaro::web::OrderEditor editor;
    for (const kwaro::LinkAction &step : reading.actions) {
        using Kind = kwaro::LinkAction::Kind;
        FUZZ_CHECK(step.kind == Kind::AddLine ? step.line == editor.lineCount() + 1
                   : step.line == 0           ? step.kind == Kind::TypeDeliveryDate || step.kind == Kind::TypeTotal
                                              : step.line >= 1 && step.line <= editor.lineCount(),
                   PrintEscaped("link", link));
        if (step.kind == Kind::ChooseProduct)
            FUZZ_CHECK(kwaro::FindProduct(step.product) != nullptr, PrintEscaped("link", link));
        if (step.kind == Kind::ClickOption)
            FUZZ_CHECK(ClickIsOnAnEnabledItem(editor, step), PrintEscaped("link", link));
        if (step.kind == Kind::TypeThreshold) {
            const kwaro::Product *product = kwaro::FindProduct(editor.line(step.line).product);
            FUZZ_CHECK(product && step.field >= 1 && step.field <= product->thresholdCount, PrintEscaped("link", link));
        }
        if (step.kind == Kind::TypeQuantity) {
            kwaro::web::OrderEditor probe;
            FUZZ_CHECK(!probe.typeQuantity(1, std::to_string(step.quantity)), PrintEscaped("link", link));
        }
        kwaro::ReplayLinkSteps(editor, {step});
    }
    FUZZ_CHECK(IsDateFieldText(reading.order->deliveryDateText), PrintEscaped("link", link));
    kwaro::LinkedOrder reached = kwaro::LinkedOrderOfEditor(editor, reading.order->priceList);
    FUZZ_CHECK(reached == *reading.order, PrintEscaped("link", link));
    FUZZ_CHECK(kwaro::RenderOrderDocument(editor.snapshot()) == kwaro::RenderOrderDocument(kwaro::SnapshotOfLinkedOrder(reached)),
               PrintEscaped("link", link));

    const std::string written = kwaro::OrderLinkFragment(reached);
    const kwaro::OrderLinkReading again = kwaro::ReadOrderLink(written, TodaysList);
    FUZZ_CHECK(again.order && *again.order == reached, PrintEscaped("written", written));
    return 0;
}
