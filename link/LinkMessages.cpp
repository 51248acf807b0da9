#include "link/LinkMessages.h"

#include "catalogue/WindowTexts.h"

namespace kwaro::LinkMessage {
namespace {

std::string InLine(int line) { return "w wierszu " + std::to_string(line) + " "; }

}  // namespace

std::string Refusal(std::string_view reason)
{
    return "Nie można otworzyć zamówienia z linku: " + std::string(reason) + ". Zamówienie pozostaje bez zmian.";
}

std::string LaterVersion(std::string_view mark)
{
    return "link zapisała nowsza wersja programu (zapis „" + std::string(mark) + "”); potrzebna jest nowsza wersja";
}

std::string LineDamaged(int line) { return InLine(line) + "zapis jest uszkodzony"; }

std::string MissingProduct(int line, std::string_view key, std::string_view todaysPriceList)
{
    return InLine(line) + "jest produkt „" + std::string(key) + "”, którego nie ma w cenniku " +
           std::string(todaysPriceList);
}

std::string NoSuchOption(int line) { return InLine(line) + "zaznaczono opcję, której ten produkt nie ma"; }

std::string UnreachableOptions(int line)
{
    return InLine(line) + "opcje są zaznaczone tak, jak nie pozwala na to program";
}

std::string BadQuantity(int line)
{
    return InLine(line) + "ilość sztuk nie jest liczbą całkowitą od " + std::to_string(Quantity::Minimum) + " do " +
           std::to_string(Quantity::Maximum);
}

std::string NoSuchThreshold(int line) { return InLine(line) + "podano progi temperatur, których ten produkt nie ma"; }

std::string BadLineText(int line)
{
    return InLine(line) + "tekst jest zapisany błędnie (niepoprawny znak, kodowanie % albo UTF-8)";
}

std::string OtherPriceList(std::string_view linkPriceList, std::string_view todaysPriceList)
{
    return "Zamówienie z linku złożono według cennika " + std::string(linkPriceList) +
           "; ceny są teraz według obecnego cennika " + std::string(todaysPriceList) + ".";
}

}  // namespace kwaro::LinkMessage
