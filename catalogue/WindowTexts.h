#pragma once
// The order form's own words, shared by the window and the web page: the
// captions, the title, the quantity's range, and what a screen reader says
// for each control (its name, and a description where the name alone does
// not tell how to fill it in).
//
// A control of an order line carries the line's number, because every line
// has the same captions: in a five-line order the selector of line 3 is
// "Produkt, pozycja 3". A line keeps its number while it exists, since lines
// are added and removed only at the end.

#include <string>
#include <string_view>

namespace kwaro {

namespace WindowText {
// Followed by the price list: " KWARO - Program cennikowy 07.2023".
inline constexpr std::string_view TitleBeforePriceList = " KWARO - Program cennikowy ";
inline constexpr std::string_view ProductCaption = "Produkt";
inline constexpr std::string_view QuantityCaption = "Ilość sztuk";
inline constexpr std::string_view PriceCaption = "Cena netto";
inline constexpr std::string_view TotalCaption = "Suma";
inline constexpr std::string_view DeliveryDateCaption = "Termin dostawy";
inline constexpr std::string_view GenerateOrderCaption = "Generuj zamówienie";
inline constexpr std::string_view AddLineCaption = "+";
inline constexpr std::string_view RemoveLineCaption = "-";
inline constexpr std::string_view StartingPrice = "0,00";
}  // namespace WindowText

// The quantity of a line: whole pieces.
namespace Quantity {
inline constexpr int Minimum = 1;
inline constexpr int Maximum = 100;
}  // namespace Quantity

enum class WindowControl { AddLine, RemoveLine, Total, DeliveryDate, GenerateOrder, Logo };
enum class LineControl { Product, Threshold1, Threshold2, Threshold3, Quantity, Price };

// Which of a control's texts it also shows as its tool tip.
enum class ToolTip { None, Name, Description };

struct ControlTexts {
    std::string name;
    std::string description;
    ToolTip toolTip = ToolTip::None;
};

ControlTexts TextsOf(WindowControl control);
// The name with the line's number: "Ilość sztuk, pozycja 2"; the quantity's
// description is its range, "od 1 do 100".
ControlTexts TextsOf(LineControl control, int lineNumber);
// An option group's name, its caption with the line's number.
std::string LineGroupName(std::string_view caption, int lineNumber);

}  // namespace kwaro
