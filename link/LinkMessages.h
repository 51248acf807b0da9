#pragma once
// What the user is told about a link: every refusal says why, and that the
// order stays as it was.

#include <string>
#include <string_view>

namespace kwaro::LinkMessage {

std::string Refusal(std::string_view reason);

inline constexpr std::string_view NotALink = "to nie jest link zamówienia KWARO";
inline constexpr std::string_view TooLong = "link jest dłuższy niż 64 KB";
inline constexpr std::string_view Damaged = "link jest niepełny albo uszkodzony";
inline constexpr std::string_view NoLines = "link nie zawiera żadnego wiersza zamówienia";
inline constexpr std::string_view BadDate = "data dostawy w linku jest zapisana błędnie";
inline constexpr std::string_view BadPriceList = "nazwa cennika w linku jest zapisana błędnie";
inline constexpr std::string_view BadTotal = "wartość zamówienia w linku jest zapisana błędnie";

std::string LaterVersion(std::string_view mark);
std::string LineDamaged(int line);
std::string MissingProduct(int line, std::string_view key, std::string_view todaysPriceList);
std::string NoSuchOption(int line);
std::string UnreachableOptions(int line);
std::string BadQuantity(int line);
std::string NoSuchThreshold(int line);
std::string BadLineText(int line);

// The entry that puts the order's link on the clipboard, in the window's
// menu bar and on the page, and what the user is told then.
inline constexpr std::string_view CopyLinkCaption = "Kopiuj link";
inline constexpr std::string_view LinkCopied =
    "Link do tego zamówienia jest w schowku: otwiera je w przeglądarce i w programie KWARO.";
inline constexpr std::string_view OrderTooLargeForLink =
    "Zamówienie jest za duże na link (ponad 64 KB); link nie został skopiowany.";

// A link of another price list opens with today's prices.
std::string OtherPriceList(std::string_view linkPriceList, std::string_view todaysPriceList);

}  // namespace kwaro::LinkMessage
