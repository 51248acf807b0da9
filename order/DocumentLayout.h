#pragma once
// The fixed pieces of the order document. With tab stops every 8 columns the
// TAB runs put the line number at column 0, the name or option text at 8, the
// quantity at 80, unit prices and option amounts at 88, the line value at
// 112 and the delivery date at 128.

#include <array>
#include <cstddef>
#include <string_view>

namespace kwaro {

namespace DocumentText {

inline constexpr std::size_t RuleLength = 139;

namespace Detail {
template <char C, std::size_t N>
inline constexpr std::array<char, N> Repeated = [] {
    std::array<char, N> text{};
    text.fill(C);
    return text;
}();
}  // namespace Detail

// Opens the header and closes it again.
inline constexpr std::string_view Rule{Detail::Repeated<'-', RuleLength>.data(), RuleLength};

inline constexpr std::array<std::string_view, 4> HeaderLines = {
    Rule,
    "Poz.\tKod\t\t\t\t\t\t\t\t\tIlość\tCena jedn.\t\tWartość\t\tTermin",
    "\tOpis\t\t\t\t\t\t\t\t\tszt.\tnetto (PLN)\t\tnetto (PLN)\tdostawy",
    Rule,
};

// Main line: number, name, quantity, unit price, line value, date.
inline constexpr std::string_view AfterLineNumber = "\t";
inline constexpr std::string_view AfterQuantity = "\t";
inline constexpr std::string_view AfterUnitPrice = "\t\t\t";
inline constexpr std::string_view AfterLineValue = "\t\t";

// Option, note and threshold lines all start in the name column.
inline constexpr std::string_view SubLineLead = "+\t";

// "(T1=130°C)", "(T1=80°C ;T2=100°C)": the blank stands before the semicolon.
inline constexpr std::array<std::string_view, 3> ThresholdOpeners = {"(T1=", "°C ;T2=", "°C ;T3="};
inline constexpr std::string_view ThresholdCloser = "°C)";

inline constexpr int EmptyLinesBeforeTotal = 2;
inline constexpr std::string_view TotalLead = "\t\tWartość netto bez VAT w PLN\t";
inline constexpr std::string_view ClosingLine = "\t\t======================================";
static_assert(ClosingLine.size() == 2 + 38, "two TABs and 38 \"=\"");

}  // namespace DocumentText

// TABs between a printed product name and the quantity, by the name's length
// in UTF-8 bytes: each band of 8 bytes takes one TAB less, so "PKZ 2" (5) gets
// 9 and "Czujnik PTC" (11) gets 8. The bytes, not the characters, count:
// "Wiązka PTC standard (2 progi-6xPTC)" is 35 characters, 36 bytes, 5 TABs.
struct NameTabBand {
    std::size_t bytesBelow;
    int tabs;
};

inline constexpr std::array<NameTabBand, 8> NameTabBands = {{
    {8, 9},
    {16, 8},
    {24, 7},
    {32, 6},
    {40, 5},
    {48, 4},
    {56, 3},
    {64, 2},
}};

// A name of 64 bytes or more runs past the quantity column; one TAB still
// separates it from the quantity.
inline constexpr int TabsAfterLongName = 1;

}  // namespace kwaro
