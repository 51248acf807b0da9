#pragma once
// The document of the typical order, byte for byte: three lines, "PKZ 2"
// twice, "PKZ 6" with "RS-232" and "DMV 6a", "Czujnik PTC" three times with
// 1 m of cable and 130 °C, delivery on 15.09.2023 (the window tests enter
// it, the file tests build it as WorkedExampleOrder()). Written out by hand in
// Windows-1250 with CR LF line ends, so it checks the program rather than
// repeating it: "ś" is 9C, "ć" E6, "ó" F3 and "°" B0.

#include <QByteArray>
#include <QList>

namespace kwaro::testsupport {

inline QByteArray TypicalOrderDocument()
{
    const auto tabs = [](int count) { return QByteArray(count, '\t'); };
    const QByteArray rule(139, '-');
    const QByteArray date = "15.09.2023";
    const QList<QByteArray> lines = {
        rule,
        "Poz.\tKod" + tabs(9) + "Ilo\x9C\xE6\tCena jedn." + tabs(2) + "Warto\x9C\xE6" + tabs(2) + "Termin",
        "\tOpis" + tabs(9) + "szt.\tnetto (PLN)" + tabs(2) + "netto (PLN)\tdostawy",
        rule,
        "1\tPKZ 2" + tabs(9) + "2\t810,00" + tabs(3) + "1620,00" + tabs(2) + date,
        "2\tPKZ 6" + tabs(9) + "1\t1980,00" + tabs(3) + "2359,00" + tabs(2) + date,
        "+\tRS-232" + tabs(10) + "69,00",
        "+\tDMV 6a" + tabs(10) + "310,00",
        "3\tCzujnik PTC" + tabs(8) + "3\t55,00" + tabs(3) + "165,00" + tabs(2) + date,
        "+\tprzew\xF3"
        "d 1mb",
        "+\t(T1=130\xB0"
        "C)",
        "",
        "",
        tabs(2) + "Warto\x9C\xE6 netto bez VAT w PLN\t4144,00",
        tabs(2) + QByteArray(38, '='),
    };
    QByteArray document;
    for (const QByteArray &line : lines)
        document += line + "\r\n";
    return document;
}

}  // namespace kwaro::testsupport
