#pragma once
// The words only the web page has: what it says around the document it
// writes. Everything the page shares with the window comes from
// catalogue/WindowTexts.h and the catalogue.

#include <string_view>

namespace kwaro::web::PageText {

inline constexpr std::string_view LineHeading = "Pozycja";  // "Pozycja 2"
inline constexpr std::string_view DocumentHeading = "Zamówienie";
inline constexpr std::string_view EncodingLabel = "Kodowanie pliku";
inline constexpr std::string_view Utf8Choice = "UTF-8";
inline constexpr std::string_view Windows1250Choice = "Windows-1250 (starsze programy Windows)";
inline constexpr std::string_view Download = "Pobierz plik";
inline constexpr std::string_view Print = "Drukuj";
inline constexpr std::string_view NoAddress = "(brak dokumentu)";
inline constexpr std::string_view NewTab = "otwiera się w nowej karcie";
inline constexpr std::string_view DocumentFileName = "Zamowienie_KWARO.txt";
// The order's link: "Kopiuj link" and what it says are the link's own
// (link/LinkMessages.h); these are the page's, where a browser offers
// sharing or refuses the clipboard.
inline constexpr std::string_view Share = "Udostępnij";
inline constexpr std::string_view ShareTitle = "Zamówienie KWARO";
inline constexpr std::string_view LinkFieldLabel = "Link do tego zamówienia";
inline constexpr std::string_view CopyRefused = "Przeglądarka nie pozwoliła skopiować linku do schowka.";
inline constexpr std::string_view ShareFailed = "Przeglądarka nie udostępniła zamówienia.";
inline constexpr std::string_view CopyByHand =
    "Link jest zaznaczony w polu powyżej: skopiuj go klawiszami Ctrl+C, a na telefonie przytrzymaj go palcem "
    "i wybierz „Kopiuj”.";
inline constexpr std::string_view OrderTooLargeToShare =
    "Zamówienie jest za duże na link (ponad 64 KB); nie zostało udostępnione.";
inline constexpr std::string_view CoreFailed = "Kalkulator nie mógł się uruchomić w tej przeglądarce.";

}  // namespace kwaro::web::PageText
