// The order's link for the web page: the link of the page's order, and the
// steps that open a link, which the page takes through its own order's
// calls (chooseProduct, clickOption, ...) as it does the user's.

#include "web/EditorReplay.h"
#include "link/LinkMessages.h"
#include "link/OrderLink.h"
#include "web/PriceListName.h"
#include "web/PublishedPage.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace kwaro::web {
namespace {

val Text(std::string_view text) { return val::u8string(std::string(text).c_str()); }

GroupState GroupOf(const val &group)
{
    GroupState state;
    const val items = group["items"];
    state.count = std::min(items["length"].as<int>(), MaxOptionItems);
    for (int p = 0; p < state.count; ++p) {
        state.ticked[static_cast<std::size_t>(p)] = items[p]["ticked"].as<bool>();
        state.enabled[static_cast<std::size_t>(p)] = items[p]["enabled"].as<bool>();
    }
    return state;
}

// The page's own address where a browser elsewhere can open it; opened from
// disk (file://), the published page's.
std::string_view LinkBase(const std::string &pageAddress)
{
    const bool served = pageAddress.starts_with("http://") || pageAddress.starts_with("https://");
    return served ? std::string_view(pageAddress) : PublishedPageAddress;
}

// `order` is the page's Order: its lines as line(k) gives them.
std::string OrderLink(const std::string &pageAddress, const val &order)
{
    OrderSnapshot snapshot;
    std::vector<std::array<GroupState, 2>> groups;
    const int lineCount = order.call<int>("lineCount");
    for (int k = 1; k <= lineCount; ++k) {
        const val line = order.call<val>("line", k);
        OrderLineSnapshot copy;
        copy.product = line["product"].as<int>();
        const val thresholds = line["thresholds"];
        for (int t = 0; t < std::min(thresholds["length"].as<int>(), MaxThresholdFields); ++t)
            copy.thresholdTexts[static_cast<std::size_t>(t)] = thresholds[t]["text"].as<std::string>();
        copy.quantity = std::stoi(line["quantityText"].as<std::string>());
        copy.lineValueText = line["priceText"].as<std::string>();
        const std::array<GroupState, 2> states = {GroupOf(line["groups"][0]), GroupOf(line["groups"][1])};
        copy.ticks = {states[0].ticked, states[1].ticked};
        snapshot.lines.push_back(std::move(copy));
        groups.push_back(states);
    }
    snapshot.deliveryDateText = order.call<std::string>("deliveryDate");
    snapshot.totalText = order.call<std::string>("total");
    return OrderLinkAddress(LinkBase(pageAddress), LinkedOrderOf(snapshot, groups, PriceListName));
}

constexpr const char *StepKinds[] = {"addLine",      "chooseProduct",    "clickOption", "typeThreshold",
                                     "typeQuantity", "typeDeliveryDate", "typeTotal"};

// {refusal, notice, steps}: each step {kind, line, ...} names the Order's
// call to make and its arguments.
val ReadLink(const std::string &link)
{
    const OrderLinkReading reading = ReadOrderLink(link, PriceListName);
    val result = val::object();
    result.set("refusal", Text(reading.refusal));
    result.set("notice", Text(reading.notice));
    val steps = val::array();
    for (const LinkAction &action : reading.actions) {
        val step = val::object();
        step.set("kind", val(StepKinds[static_cast<int>(action.kind)]));
        step.set("line", action.line);
        switch (action.kind) {
        case LinkAction::Kind::ChooseProduct:
            step.set("product", action.product);
            break;
        case LinkAction::Kind::ClickOption:
            step.set("group", action.click.group == OptionGroupId::First ? 0 : 1);
            step.set("position", action.click.position);
            break;
        case LinkAction::Kind::TypeThreshold:
            step.set("field", action.field);
            step.set("text", Text(action.text));
            break;
        case LinkAction::Kind::TypeQuantity:
            step.set("text", Text(std::to_string(action.quantity)));
            break;
        case LinkAction::Kind::TypeDeliveryDate:
            // As the page's date field is typed; "dateText" is the field's.
            step.set("text", Text(DeliveryDateAsTyped(action.text)));
            step.set("dateText", Text(action.text));
            break;
        case LinkAction::Kind::TypeTotal:
            step.set("text", Text(action.text));
            break;
        case LinkAction::Kind::AddLine:
            break;
        }
        steps.call<void>("push", step);
    }
    result.set("steps", steps);
    return result;
}

val LinkTexts()
{
    val texts = val::object();
    texts.set("copyLink", Text(LinkMessage::CopyLinkCaption));
    texts.set("linkCopied", Text(LinkMessage::LinkCopied));
    texts.set("orderTooLarge", Text(LinkMessage::OrderTooLargeForLink));
    texts.set("maxLinkBytes", static_cast<double>(MaxOrderLinkBytes));
    return texts;
}

}  // namespace
}  // namespace kwaro::web

EMSCRIPTEN_BINDINGS(kwaro_link)
{
    using namespace kwaro::web;
    emscripten::function("orderLink", &OrderLink);
    emscripten::function("readOrderLink", &ReadLink);
    emscripten::function("linkTexts", &LinkTexts);
}
