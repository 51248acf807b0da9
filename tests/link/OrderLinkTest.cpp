// Orders written as links and opened again: the same order and the same
// document bytes, for composed orders and for random ones.

#include "LinkTestSupport.h"
#include "web/WorkedExample.h"

#include "catalogue/ProductIndex.h"
#include "support/TypicalOrderDocument.h"

#include <functional>
#include <random>

namespace kwaro::linktest {
namespace {

using namespace ProductIndex;
using web::OrderEditor;

TEST(OrderLink, TheWorkedExampleIsShortAndGivesTheTypicalDocument)
{
    const OrderEditor order = web::ComposeWorkedExample();
    const std::string link = LinkOf(order);
    // The format itself: a change here breaks every link already sent.
    EXPECT_EQ(link, "http://www.kwaro.pl/kalkulator/#k1~2024-01~15092023~~pkz2..2~pkz6.1210~ptc.0025.3.130");
    EXPECT_LT(link.size(), 200u);
    const OrderEditor opened = Opened(link);
    ExpectSameOrder(order, opened);
    for (const DocumentEncoding &encoding : {DocumentEncoding::Utf8(), DocumentEncoding::Windows1250()})
        EXPECT_EQ(opened.documentBytes(encoding), testsupport::TypicalOrderDocument(encoding).toStdString());
}

struct ComposedOrder {
    const char *name;
    std::function<void(OrderEditor &)> compose;
};

void EveryProductAtItsSetUpState(OrderEditor &order)
{
    for (int product = 0; product < ProductCount; ++product) {
        if (product > 0)
            order.addLine();
        order.chooseProduct(product + 1, product);
    }
}

void HundredLines(OrderEditor &order)
{
    for (int k = 1; k <= 100; ++k) {
        if (k > 1)
            order.addLine();
        order.chooseProduct(k, k % ProductCount);
        order.typeQuantity(k, std::to_string(k));
        if (const Product *product = FindProduct(k % ProductCount))
            for (int field = 1; field <= product->thresholdCount; ++field)
                order.typeThreshold(k, field, std::to_string(100 + k + field));
    }
    order.typeDeliveryDate("31.12.2024");
}

const ComposedOrder ComposedOrders[] = {
    {"a fresh order", [](OrderEditor &) {}},
    {"every product at its set-up state", EveryProductAtItsSetUpState},
    {"a hundred lines", HundredLines},
    {"Unicode thresholds",
     [](OrderEditor &order) {
         order.chooseProduct(1, WiazkaPtc9);
         order.typeThreshold(1, 1, "≥120 °C");
         order.typeThreshold(1, 2, "zażółć gęślą jaźń ~.%#&=");
         order.typeThreshold(1, 3, "温度 😀");
     }},
    {"a typed total",
     [](OrderEditor &order) {
         order.chooseProduct(1, Pkz18);
         order.typeTotal("do uzgodnienia: 700 zł");
     }},
    {"a cleared total",
     [](OrderEditor &order) {
         order.chooseProduct(1, Pkz3);
         order.typeTotal("");
     }},
    {"disabled items only the way there explains",
     [](OrderEditor &order) {
         // RS-232 then 4-20mA, then RS-232 off: RS-485 stays disabled.
         order.chooseProduct(1, Pkz24);
         order.clickOption(1, OptionGroupId::First, 1);
         order.clickOption(1, OptionGroupId::First, 3);
         order.clickOption(1, OptionGroupId::First, 1);
     }},
    {"lines without a product and a part of a date",
     [](OrderEditor &order) {
         order.addLine();
         order.typeQuantity(2, "7");
         order.addLine();
         order.chooseProduct(3, Pt100_3p);
         order.clickOption(3, OptionGroupId::Second, 2);
         order.typeDeliveryDate("1.9.2023");
     }},
    {"thresholds typed for an earlier product",
     [](OrderEditor &order) {
         order.chooseProduct(1, WiazkaPtc9);
         order.typeThreshold(1, 3, "150");
         order.chooseProduct(1, CzujnikPtc);
     }},
};

TEST(OrderLink, ComposedOrdersOpenAsTheyWereMade)
{
    for (const ComposedOrder &composed : ComposedOrders) {
        SCOPED_TRACE(composed.name);
        OrderEditor order;
        composed.compose(order);
        const std::string link = LinkOf(order);
        const OrderLinkReading reading = ReadOrderLink(link, TodaysList);
        ASSERT_EQ(reading.refusal, "") << link;
        EXPECT_EQ(reading.notice, "");
        EXPECT_EQ(*reading.order, LinkedOrderOfEditor(order, TodaysList));
        EXPECT_TRUE(SameSnapshot(SnapshotOfLinkedOrder(*reading.order), Shown(order.snapshot())));
        ExpectSameOrder(order, Opened(link));
    }
}

TEST(OrderLink, AHundredLinesStayUnderEightKilobytes)
{
    OrderEditor order;
    HundredLines(order);
    EXPECT_LT(LinkOf(order).size(), 8u * 1024u);
}

// Random users: every step one the window offers, in any order.
OrderEditor RandomOrder(std::mt19937 &random)
{
    static const char *const Texts[] = {"", "120", "-5", "1,5", "ąę ~.%", "°C", "a#b&c=d", "😀"};
    OrderEditor order;
    const int steps = std::uniform_int_distribution(0, 60)(random);
    for (int s = 0; s < steps; ++s) {
        const int line = std::uniform_int_distribution(1, order.lineCount())(random);
        switch (std::uniform_int_distribution(0, 8)(random)) {
        case 0:
            order.addLine();
            break;
        case 1:
            order.removeLastLine();
            break;
        case 2:
        case 3:
            order.chooseProduct(line, std::uniform_int_distribution(0, ProductCount - 1)(random));
            break;
        case 4:
        case 5:
            order.clickOption(line, random() % 2 ? OptionGroupId::First : OptionGroupId::Second,
                              std::uniform_int_distribution(0, MaxOptionItems - 1)(random));
            break;
        case 6:
            order.typeThreshold(line, std::uniform_int_distribution(1, MaxThresholdFields)(random),
                                Texts[random() % std::size(Texts)]);
            break;
        case 7:
            order.typeQuantity(line, std::to_string(std::uniform_int_distribution(0, 101)(random)));
            break;
        case 8:
            if (random() % 2)
                order.typeDeliveryDate(std::to_string(random() % 100000000));
            else
                order.typeTotal(Texts[random() % std::size(Texts)]);
            break;
        }
    }
    return order;
}

TEST(OrderLink, RandomOrdersOpenAsTheyWereMade)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const OrderEditor order = RandomOrder(random);
        ExpectSameOrder(order, Opened(LinkOf(order)));
        if (HasFailure())
            return;
    }
}

TEST(OrderLink, ALinkOfAnotherPriceListOpensWithTodaysPrices)
{
    const OrderEditor order = web::ComposeWorkedExample();
    const std::string link = OrderLinkAddress(PageAddress, LinkedOrderOfEditor(order, "2023-09"));
    const OrderLinkReading reading = ReadOrderLink(link, TodaysList);
    ASSERT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.notice,
              "Zamówienie z linku złożono według cennika 2023-09; ceny są teraz według obecnego cennika 2024-01.");
    EXPECT_EQ(SnapshotOfLinkedOrder(*reading.order).totalText, order.totalText());
}

TEST(OrderLink, TheLinkReplacesThePagesOwnFragmentAndReadsFromAnyAddress)
{
    const OrderEditor order = web::ComposeWorkedExample();
    const LinkedOrder linked = LinkedOrderOfEditor(order, TodaysList);
    const std::string link = OrderLinkAddress("file:///home/anna/kwaro-kalkulator.html#k1~old", linked);
    EXPECT_EQ(link.substr(0, link.find('#')), "file:///home/anna/kwaro-kalkulator.html");
    for (const std::string &form :
         {link, link.substr(link.find('#')), link.substr(link.find('#') + 1), "  " + link + "\r\n"})
        EXPECT_EQ(ReadOrderLink(form, TodaysList).order, linked) << form;
}

}  // namespace
}  // namespace kwaro::linktest
