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
inline constexpr std::string_view CoreFailed = "Kalkulator nie mógł się uruchomić w tej przeglądarce.";

}  // namespace kwaro::web::PageText
