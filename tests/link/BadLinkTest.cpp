// Links that are not whole orders of ours: each refused with its message,
// and nothing to replay.

#include "LinkTestSupport.h"

#include "catalogue/ProductIndex.h"

namespace kwaro::linktest {
namespace {

struct BadLink {
    std::string link;
    std::string_view reason;
};

std::string Fragment(std::string_view lines)
{
    return "http://www.kwaro.pl/kalkulator/#k1~2024-01~~~" + std::string(lines);
}

const BadLink BadLinks[] = {
    {"http://www.kwaro.pl/kalkulator/", "to nie jest link zamówienia KWARO"},
    {"#hello", "to nie jest link zamówienia KWARO"},
    {"", "to nie jest link zamówienia KWARO"},
    {"#k2~2030-01~~~pkz2", "link zapisała nowsza wersja programu (zapis „k2”); potrzebna jest nowsza wersja"},
    {"#k1~2024-01", "link jest niepełny albo uszkodzony"},
    {"#k1~2024-01~~", "link nie zawiera żadnego wiersza zamówienia"},
    {"#k1~~~~pkz2", "nazwa cennika w linku jest zapisana błędnie"},
    {"#k1~2024-01~1509202~~pkz2", "data dostawy w linku jest zapisana błędnie"},
    {"#k1~2024-01~1509x023~~pkz2", "data dostawy w linku jest zapisana błędnie"},
    {"#k1~2024-01~~700~pkz2", "wartość zamówienia w linku jest zapisana błędnie"},
    {"#k1~2024-01~~_%G1~pkz2", "wartość zamówienia w linku jest zapisana błędnie"},
    {Fragment("pkz99"), "w wierszu 1 jest produkt „pkz99”, którego nie ma w cenniku 2024-01"},
    {Fragment("pkz2~pkz%2099"), "w wierszu 2 jest produkt „pkz 99”, którego nie ma w cenniku 2024-01"},
    {Fragment("pkz2~pkz%2"), "w wierszu 2 zapis jest uszkodzony"},
    {Fragment("pkz2.1000"), "w wierszu 1 zaznaczono opcję, której ten produkt nie ma"},
    {Fragment("pkz6.4000"), "w wierszu 1 zaznaczono opcję, której ten produkt nie ma"},
    {Fragment("pkz6.0004"), "w wierszu 1 zaznaczono opcję, której ten produkt nie ma"},
    {Fragment("pkz6.3000"), "w wierszu 1 opcje są zaznaczone tak, jak nie pozwala na to program"},
    {Fragment("pkz6.10"), "w wierszu 1 zapis jest uszkodzony"},
    {Fragment("pkz6.1g00"), "w wierszu 1 zapis jest uszkodzony"},
    {Fragment("pkz2..0"), "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"},
    {Fragment("pkz2..101"), "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"},
    {Fragment("pkz2..02"), "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"},
    {Fragment("pkz2..-1"), "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"},
    {Fragment("pkz2...120"), "w wierszu 1 podano progi temperatur, których ten produkt nie ma"},
    {Fragment("ptc....120"), "w wierszu 1 podano progi temperatur, których ten produkt nie ma"},
    {Fragment("...120"), "w wierszu 1 podano progi temperatur, których ten produkt nie ma"},
    {Fragment("ptc...120.1.2.3"), "w wierszu 1 zapis jest uszkodzony"},
    {Fragment("ptc...%C5"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...%C0%AF"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...12%"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...%zz"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...1%0A2"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...1 2"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("ptc...1+2"), "w wierszu 1 tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)"},
    {Fragment("pkz2~" + std::string(70000, 'x')), "link jest dłuższy niż 64 KB"},
};

TEST(BadLink, EachIsRefusedWithItsMessage)
{
    for (const BadLink &bad : BadLinks) {
        SCOPED_TRACE(bad.link.substr(0, 120));
        const OrderLinkReading reading = ReadOrderLink(bad.link, TodaysList);
        EXPECT_EQ(reading.refusal, "Nie można otworzyć zamówienia z linku: " + std::string(bad.reason) +
                                       ". Zamówienie pozostaje bez zmian.");
        EXPECT_FALSE(reading.order);
        EXPECT_TRUE(reading.actions.empty());
    }
}

TEST(BadLink, EveryCutOfAGoodLinkIsReadWholeOrRefused)
{
    web::OrderEditor order;
    order.chooseProduct(1, ProductIndex::WiazkaPtc9);
    order.typeThreshold(1, 1, "≥120");
    order.typeQuantity(1, "12");
    order.addLine();
    order.chooseProduct(2, ProductIndex::Pkz24);
    order.clickOption(2, OptionGroupId::First, 1);
    const std::string link = LinkOf(order);
    for (std::size_t length = 0; length < link.size(); ++length) {
        const OrderLinkReading reading = ReadOrderLink(link.substr(0, length), TodaysList);
        if (reading.order) {
            // A cut that still reads is an order in its own right.
            web::OrderEditor opened;
            ReplayLinkSteps(opened, reading.actions);
            EXPECT_EQ(LinkedOrderOfEditor(opened, TodaysList), *reading.order) << link.substr(0, length);
        } else {
            EXPECT_NE(reading.refusal, "");
        }
    }
}

}  // namespace
}  // namespace kwaro::linktest
