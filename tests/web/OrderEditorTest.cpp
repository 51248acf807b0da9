// The web page's order form: the same prices, rules and totals as the
// window's order lines, and what it does with input it refuses.

#include "web/OrderEditor.h"

#include "web/DeliveryDateKeystrokes.h"

#include "catalogue/OptionRuleScripts.h"
#include "catalogue/ProductIndex.h"
#include "catalogue/SetupPrices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace kwaro::web {
namespace {

using namespace ProductIndex;

std::string Flags(const std::array<bool, MaxOptionItems> &flags, int count)
{
    std::string text;
    for (int p = 0; p < count; ++p)
        text += flags[static_cast<std::size_t>(p)] ? '1' : '0';
    return text;
}

const GroupState &Group(const OrderEditor &order, int line, OptionGroupId id)
{
    return order.line(line).groups[id == OptionGroupId::First ? 0 : 1].state;
}

TEST(OrderEditor, EveryProductAtItsSetupStateIsPricedAsInTheWindow)
{
    for (const SetupRow &row : kSetupPrices) {
        SCOPED_TRACE("product " + std::to_string(row.index));
        OrderEditor order;
        order.chooseProduct(1, row.index);
        EXPECT_EQ(order.line(1).priceText, row.priceAtOne);
        EXPECT_EQ(order.totalText(), row.priceAtOne);
        EXPECT_EQ(order.typeQuantity(1, row.quantity), std::nullopt);
        EXPECT_EQ(order.line(1).priceText, row.priceAtQuantity);
        EXPECT_EQ(order.totalText(), row.priceAtQuantity);
    }
}

TEST(OrderEditor, ClicksFollowTheOptionRules)
{
    for (const Script &script : Scripts()) {
        SCOPED_TRACE(script.name);
        OrderEditor order;
        order.chooseProduct(1, script.index);
        const GroupState &state = Group(order, 1, script.group);
        EXPECT_EQ(Flags(state.ticked, state.count), script.startTicked);
        EXPECT_EQ(Flags(state.enabled, state.count), script.startEnabled);
        for (const Step &step : script.steps) {
            order.clickOption(1, script.group, step.click);
            EXPECT_EQ(Flags(state.ticked, state.count), step.ticked);
            EXPECT_EQ(Flags(state.enabled, state.count), step.enabled);
        }
    }
}

TEST(OrderEditor, ADisabledItemIgnoresTheClick)
{
    OrderEditor order;
    order.chooseProduct(1, Pkz6);
    order.clickOption(1, OptionGroupId::First, 0);  // RS-232 disables 4-20mA
    const std::string price = order.line(1).priceText;
    order.clickOption(1, OptionGroupId::First, 1);
    EXPECT_EQ(Flags(Group(order, 1, OptionGroupId::First).ticked, 2), "10");
    EXPECT_EQ(order.line(1).priceText, price);
    order.clickOption(1, OptionGroupId::First, 7);  // no such item
    order.clickOption(1, OptionGroupId::Second, 3);
    EXPECT_EQ(order.line(1).priceText, price);
}

// Choosing another product resets the options before setting them up;
// threshold texts stay, as the window's fields keep theirs.
TEST(OrderEditor, AnotherProductResetsTheOptionsAndKeepsTheThresholdTexts)
{
    OrderEditor order;
    order.chooseProduct(1, Pkz18);
    EXPECT_EQ(order.line(1).groups[0].caption, "Rodzaj zasilania");
    order.chooseProduct(1, Pkz6);
    EXPECT_EQ(order.line(1).groups[0].caption, "Rodzaj wyjścia");
    EXPECT_EQ(Flags(Group(order, 1, OptionGroupId::First).ticked, 2), "00");

    order.chooseProduct(1, WiazkaPtc9);
    EXPECT_EQ(order.line(1).optionsCaption, "Progi temperatur");
    EXPECT_EQ(order.line(1).thresholdsShown, 3);
    order.typeThreshold(1, 1, "120");
    order.typeThreshold(1, 3, "140");
    order.chooseProduct(1, WiazkaPtcStandard);
    EXPECT_EQ(order.line(1).thresholdsShown, 2);
    EXPECT_EQ(order.line(1).thresholdTexts[0], "120");
    order.chooseProduct(1, Pkz12W);
    EXPECT_EQ(order.line(1).optionsCaption, "Opcje dodatkowe");
    EXPECT_EQ(order.line(1).thresholdsShown, 0);
    EXPECT_EQ((order.line(1).markers), (std::array<bool, 3>{true, true, true}));
}

TEST(OrderEditor, ARefusedQuantityLeavesTheLineAsItWas)
{
    OrderEditor order;
    order.chooseProduct(1, Pkz2);
    ASSERT_EQ(order.typeQuantity(1, "3"), std::nullopt);
    for (const char *text : {"", " ", "abc", "0", "101", "2,5", "1e2", "-3", "+3", "1000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(order.typeQuantity(1, text), "Ilość sztuk to liczba całkowita od 1 do 100.");
        EXPECT_EQ(order.line(1).quantity, 3);
        EXPECT_EQ(order.line(1).priceText, "2430,00");
        EXPECT_EQ(order.totalText(), "2430,00");
    }
    EXPECT_EQ(order.typeQuantity(1, " 100 "), std::nullopt);
    EXPECT_EQ(order.line(1).priceText, "81000,00");
    EXPECT_EQ(order.line(1).quantityText, "100");
}

TEST(OrderEditor, TheTotalFollowsThePricesAndTheRemovedLine)
{
    OrderEditor order;
    EXPECT_FALSE(order.removeLastLine());
    order.chooseProduct(1, Pkz2);
    order.addLine();
    order.typeQuantity(2, "5");  // no product: no price, no new total
    EXPECT_EQ(order.line(2).priceText, "0,00");
    order.chooseProduct(2, Pkz6);
    EXPECT_EQ(order.line(2).priceText, "9900,00");
    EXPECT_EQ(order.totalText(), "10710,00");
    order.typeTotal("do uzgodnienia");
    order.chooseProduct(1, Pkz2);  // the same price: no change, the typed total stays
    EXPECT_EQ(order.totalText(), "do uzgodnienia");
    EXPECT_TRUE(order.removeLastLine());
    EXPECT_EQ(order.lineCount(), 1);
    EXPECT_EQ(order.totalText(), "810,00");
    order.addLine();
    EXPECT_EQ(order.line(2).priceText, "0,00");
    EXPECT_EQ(order.line(2).product, NoProduct);
}

// The keys of the shared table, pressed in the page's box as the page passes
// them on: the browser keeps the selection, the model edits and places the
// caret.
struct DateBox {
    DeliveryDateField field;
    int start = 0;
    int end = 0;
    int unplacedDigits = 0;

    void press(const testsupport::DateKey &key)
    {
        DeliveryDateField::Outcome outcome{end, 0};
        if (key.name.empty() || key.name == "Paste")
            outcome = field.insert(start, end, key.text);
        else if (key.name == "Backspace")
            outcome = field.backspace(start, end);
        else if (key.name == "Delete")
            outcome = field.deleteForward(start, end);
        else if (key.name == "SelectAll") {
            start = 0;
            end = DeliveryDateField::Length;
            return;
        } else {
            const int to = key.name == "Home"   ? 0
                           : key.name == "End"  ? DeliveryDateField::Length
                           : key.name == "Left" ? end - 1
                                                : end + 1;
            ASSERT_TRUE(key.name == "Home" || key.name == "End" || key.name == "Left" || key.name == "Right")
                << key.name;
            outcome.caret = DeliveryDateField::movedCaret(end, to);
        }
        start = end = outcome.caret;
        unplacedDigits = outcome.unplacedDigits;
    }
};

TEST(OrderEditor, TheDeliveryDateBoxAnswersKeysAsTheWindowsField)
{
    for (const testsupport::DateKeystrokeCase &row : testsupport::DateKeystrokeCases) {
        SCOPED_TRACE(row.name);
        DateBox box;
        for (const testsupport::DateKey &key : testsupport::DateKeys(row.keys))
            box.press(key);
        EXPECT_EQ(box.field.text(), row.shows);
        EXPECT_EQ(box.end, row.caret);
        std::string printed = row.shows;
        std::replace(printed.begin(), printed.end(), '_', ' ');
        EXPECT_EQ(box.field.documentText(), printed);
        // Only a digit beyond the eighth goes unplaced, and the page says so.
        const bool tooMany = std::string_view(row.name).starts_with("more than eight");
        EXPECT_EQ(box.unplacedDigits, tooMany ? 1 : 0);
    }
}

// Whatever key lands wherever, the box keeps its shape: ten places, the dots
// where they stand, the caret within it; after a typed key never on a dot.
TEST(OrderEditor, NoKeyBreaksTheDateBoxsShape)
{
    std::vector<std::string> keys = {"\xc4\x85", "..", "1.2", "123456789"};
    for (int c = 0; c < 128; ++c)
        keys.emplace_back(1, static_cast<char>(c));
    for (const std::string &key : keys)
        for (int start = -1; start <= DeliveryDateField::Length + 1; ++start)
            for (int end = start; end <= DeliveryDateField::Length + 1; ++end)
                for (int edit = 0; edit < 3; ++edit) {
                    DeliveryDateField field;
                    field.insert(0, 0, "15092023");
                    const DeliveryDateField::Outcome outcome = edit == 0   ? field.insert(start, end, key)
                                                               : edit == 1 ? field.backspace(start, end)
                                                                           : field.deleteForward(start, end);
                    const std::string &text = field.text();
                    ASSERT_EQ(text.size(), 10u) << key << " " << start << " " << end;
                    ASSERT_EQ(text[2], '.');
                    ASSERT_EQ(text[5], '.');
                    for (const int place : {0, 1, 3, 4, 6, 7, 8, 9})
                        ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(text[place])) || text[place] == '_')
                            << text;
                    ASSERT_TRUE(outcome.caret >= 0 && outcome.caret <= 10) << text << " caret " << outcome.caret;
                    if (edit == 0)
                        ASSERT_TRUE(outcome.caret != 2 && outcome.caret != 5) << text << " caret " << outcome.caret;
                }
}

TEST(OrderEditor, TheDocumentPrintsTheDateBoxAsItShows)
{
    OrderEditor order;
    EXPECT_EQ(order.snapshot().deliveryDateText, "  .  .    ");
    EXPECT_TRUE(order.deliveryDate().isBlank());
    order.typeDeliveryDate("21");
    order.typeDeliveryDate("3500");  // typed over from the start, as after Home
    EXPECT_EQ(order.snapshot().deliveryDateText, "35.00.    ");
    const std::vector<std::string> lines = order.documentLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.starts_with("1\t") && line.ends_with("\t\t35.00.    ");
    }));
    // A character of two bytes is one key, and takes no place.
    order.deliveryDate().insert(0, DeliveryDateField::Length,
                                "\xc4\x85"
                                "15");
    EXPECT_EQ(order.deliveryDate().text(), "15.__.____");
}

}  // namespace
}  // namespace kwaro::web
