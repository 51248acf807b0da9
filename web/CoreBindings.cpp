// What the web page may ask the core: the catalogue's and the window's
// texts, the documentation menu, and an order to compose. Every value goes
// out as a plain JavaScript object or array, so the page never holds a C++
// object but the order itself.

#include "catalogue/Catalogue.h"
#include "catalogue/DocumentationLinks.h"
#include "catalogue/WindowTexts.h"
#include "order/DocumentEncoding.h"
#include "web/OrderEditor.h"
#include "web/PageTexts.h"
#include "web/PriceListName.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>

using emscripten::val;

namespace kwaro::web {
namespace {

val Text(std::string_view text) { return val::u8string(std::string(text).c_str()); }

val ControlObject(const ControlTexts &texts)
{
    val object = val::object();
    object.set("name", Text(texts.name));
    object.set("description", Text(texts.description));
    object.set("toolTip", texts.toolTip == ToolTip::Name          ? Text(texts.name)
                          : texts.toolTip == ToolTip::Description ? Text(texts.description)
                                                                  : Text(""));
    return object;
}

val Texts()
{
    val texts = val::object();
    texts.set("title", Text(std::string(WindowText::TitleBeforePriceList) + std::string(PriceListName)));
    texts.set("product", Text(WindowText::ProductCaption));
    texts.set("quantity", Text(WindowText::QuantityCaption));
    texts.set("price", Text(WindowText::PriceCaption));
    texts.set("total", Text(WindowText::TotalCaption));
    texts.set("deliveryDate", Text(WindowText::DeliveryDateCaption));
    texts.set("generateOrder", Text(WindowText::GenerateOrderCaption));
    texts.set("addLine", Text(WindowText::AddLineCaption));
    texts.set("removeLine", Text(WindowText::RemoveLineCaption));
    texts.set("priceOnRequest", Text(FixedText::PriceOnRequest));
    texts.set("quantityMinimum", Quantity::Minimum);
    texts.set("quantityMaximum", Quantity::Maximum);
    texts.set("lineHeading", Text(PageText::LineHeading));
    texts.set("documentHeading", Text(PageText::DocumentHeading));
    texts.set("encodingLabel", Text(PageText::EncodingLabel));
    texts.set("utf8Choice", Text(PageText::Utf8Choice));
    texts.set("windows1250Choice", Text(PageText::Windows1250Choice));
    texts.set("download", Text(PageText::Download));
    texts.set("print", Text(PageText::Print));
    texts.set("noAddress", Text(PageText::NoAddress));
    texts.set("newTab", Text(PageText::NewTab));
    texts.set("documentFileName", Text(PageText::DocumentFileName));
    texts.set("coreFailed", Text(PageText::CoreFailed));
    texts.set("share", Text(PageText::Share));
    texts.set("shareTitle", Text(PageText::ShareTitle));
    texts.set("linkFieldLabel", Text(PageText::LinkFieldLabel));
    texts.set("copyRefused", Text(PageText::CopyRefused));
    texts.set("shareFailed", Text(PageText::ShareFailed));
    texts.set("copyByHand", Text(PageText::CopyByHand));
    texts.set("orderTooLargeToShare", Text(PageText::OrderTooLargeToShare));
    val controls = val::object();
    controls.set("addLine", ControlObject(TextsOf(WindowControl::AddLine)));
    controls.set("removeLine", ControlObject(TextsOf(WindowControl::RemoveLine)));
    controls.set("total", ControlObject(TextsOf(WindowControl::Total)));
    controls.set("deliveryDate", ControlObject(TextsOf(WindowControl::DeliveryDate)));
    controls.set("generateOrder", ControlObject(TextsOf(WindowControl::GenerateOrder)));
    controls.set("logo", ControlObject(TextsOf(WindowControl::Logo)));
    texts.set("controls", controls);
    return texts;
}

val ProductTexts()
{
    val products = val::array();
    for (const Product &product : Products())
        products.call<void>("push", Text(product.selectorText));
    return products;
}

val LinkObject(const DocumentationLink &link)
{
    val object = val::object();
    object.set("caption", Text(link.caption));
    object.set("address", Text(LinkAddressText(link)));
    return object;
}

val DocumentationMenu()
{
    val menu = val::object();
    menu.set("caption", Text(ProductDocumentationMenuCaption));
    val entries = val::array();
    for (const DocumentationLink &link : ProductDocumentationLinks())
        entries.call<void>("push", LinkObject(link));
    menu.set("entries", entries);
    menu.set("contact", LinkObject(ContactLink()));
    return menu;
}

val GroupObject(const LineState &line, OptionGroupId id, int lineNumber)
{
    const GroupView &view = line.groups[id == OptionGroupId::First ? 0 : 1];
    val group = val::object();
    group.set("visible", view.visible);
    group.set("caption", Text(view.caption));
    group.set("name", Text(LineGroupName(view.caption, lineNumber)));
    val items = val::array();
    const Product *product = FindProduct(line.product);
    const OptionGroup *options = product ? product->group(id) : nullptr;
    for (int p = 0; view.visible && options && p < view.state.count; ++p) {
        val item = val::object();
        item.set("text", Text(options->items[static_cast<std::size_t>(p)].text));
        item.set("ticked", view.state.ticked[static_cast<std::size_t>(p)]);
        item.set("enabled", view.state.enabled[static_cast<std::size_t>(p)]);
        items.call<void>("push", item);
    }
    group.set("items", items);
    return group;
}

constexpr LineControl ThresholdControls[] = {LineControl::Threshold1, LineControl::Threshold2, LineControl::Threshold3};

class Order
{
public:
    int lineCount() const { return editor_.lineCount(); }

    val line(int number) const
    {
        if (!hasLine(number))
            return val::null();
        const LineState &line = editor_.line(number);
        val object = val::object();
        object.set("product", line.product);
        object.set("optionsCaption", Text(line.optionsCaption));
        val groups = val::array();
        groups.call<void>("push", GroupObject(line, OptionGroupId::First, number));
        groups.call<void>("push", GroupObject(line, OptionGroupId::Second, number));
        object.set("groups", groups);
        val thresholds = val::array();
        for (int k = 0; k < line.thresholdsShown; ++k) {
            val field = val::object();
            field.set("label", Text(FixedText::ThresholdLabels[static_cast<std::size_t>(k)]));
            field.set("control", ControlObject(TextsOf(ThresholdControls[k], number)));
            field.set("text", Text(line.thresholdTexts[static_cast<std::size_t>(k)]));
            thresholds.call<void>("push", field);
        }
        object.set("thresholds", thresholds);
        val markers = val::array();
        for (const bool shown : line.markers)
            markers.call<void>("push", shown);
        object.set("markers", markers);
        object.set("quantityText", Text(line.quantityText));
        object.set("priceText", Text(line.priceText));
        val controls = val::object();
        controls.set("product", ControlObject(TextsOf(LineControl::Product, number)));
        controls.set("quantity", ControlObject(TextsOf(LineControl::Quantity, number)));
        controls.set("price", ControlObject(TextsOf(LineControl::Price, number)));
        object.set("controls", controls);
        return object;
    }

    std::string total() const { return editor_.totalText(); }
    std::string deliveryDate() const { return editor_.deliveryDate().text(); }
    bool deliveryDateIsBlank() const { return editor_.deliveryDate().isBlank(); }

    void addLine() { editor_.addLine(); }
    bool removeLastLine() { return editor_.removeLastLine(); }
    // A line or product that does not exist is no action at all: the page
    // never asks for one, and nothing it passes may end the module.
    void chooseProduct(int line, int product)
    {
        if (hasLine(line) && FindProduct(product))
            editor_.chooseProduct(line, product);
    }
    void clickOption(int line, int group, int position)
    {
        if (hasLine(line))
            editor_.clickOption(line, group == 0 ? OptionGroupId::First : OptionGroupId::Second, position);
    }
    // The message of a refused quantity; empty when it was taken.
    std::string typeQuantity(int line, const std::string &text)
    {
        return hasLine(line) ? editor_.typeQuantity(line, text).value_or(std::string()) : std::string();
    }
    void typeThreshold(int line, int field, const std::string &text)
    {
        if (hasLine(line) && field >= 1 && field <= MaxThresholdFields)
            editor_.typeThreshold(line, field, text);
    }
    void typeTotal(const std::string &text) { editor_.typeTotal(text); }
    void typeDeliveryDate(const std::string &text) { editor_.typeDeliveryDate(text); }
    // A key or a paste in the date box, over the selection start..end:
    // "insert" (what was typed or pasted), "backspace" or "delete". Gives the
    // box's new text and caret, and the message to show beside it (empty
    // when every digit found its place).
    val editDeliveryDate(const std::string &edit, int start, int end, const std::string &text)
    {
        DeliveryDateField &field = editor_.deliveryDate();
        const DeliveryDateField::Outcome outcome = edit == "insert"      ? field.insert(start, end, text)
                                                   : edit == "backspace" ? field.backspace(start, end)
                                                   : edit == "delete"    ? field.deleteForward(start, end)
                                                                         : DeliveryDateField::Outcome{end, 0};
        val result = val::object();
        result.set("text", Text(field.text()));
        result.set("caret", outcome.caret);
        result.set("message", Text(outcome.unplacedDigits > 0 ? DeliveryDateUnplacedMessage() : std::string()));
        return result;
    }

    val documentLines() const
    {
        val lines = val::array();
        for (const std::string &text : editor_.documentLines())
            lines.call<void>("push", Text(text));
        return lines;
    }

    // The file's bytes in "utf-8" or "windows-1250", as a fresh Uint8Array.
    val documentBytes(const std::string &encodingName) const
    {
        const auto encoding = DocumentEncoding::FromUserName(encodingName);
        const std::string bytes = editor_.documentBytes(encoding.value_or(DocumentEncoding::Utf8()));
        const val view(
            emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char *>(bytes.data())));
        return val::global("Uint8Array").new_(view);
    }

private:
    bool hasLine(int number) const { return number >= 1 && number <= editor_.lineCount(); }

    OrderEditor editor_;
};

}  // namespace
}  // namespace kwaro::web

EMSCRIPTEN_BINDINGS(kwaro_core)
{
    using namespace kwaro::web;
    emscripten::function("texts", &Texts);
    emscripten::function("products", &ProductTexts);
    emscripten::function("documentationMenu", &DocumentationMenu);
    emscripten::function("deliveryDateCaret", &DeliveryDateField::movedCaret);
    emscripten::class_<Order>("Order")
        .constructor<>()
        .function("lineCount", &Order::lineCount)
        .function("line", &Order::line)
        .function("total", &Order::total)
        .function("deliveryDate", &Order::deliveryDate)
        .function("deliveryDateIsBlank", &Order::deliveryDateIsBlank)
        .function("addLine", &Order::addLine)
        .function("removeLastLine", &Order::removeLastLine)
        .function("chooseProduct", &Order::chooseProduct)
        .function("clickOption", &Order::clickOption)
        .function("typeQuantity", &Order::typeQuantity)
        .function("typeThreshold", &Order::typeThreshold)
        .function("typeTotal", &Order::typeTotal)
        .function("typeDeliveryDate", &Order::typeDeliveryDate)
        .function("editDeliveryDate", &Order::editDeliveryDate)
        .function("documentLines", &Order::documentLines)
        .function("documentBytes", &Order::documentBytes);
}
