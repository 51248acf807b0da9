#pragma once
// The document of the typical order, byte for byte: three lines, "PKZ 2"
// twice, "PKZ 6" with "RS-232" and "DMV 6a", "Czujnik PTC" three times with
// 1 m of cable and 130 °C, delivery on 15.09.2023 (the window tests enter
// it, the file tests build it as WorkedExampleOrder()). Written out by hand
// with CR LF line ends, in each encoding the document is written in, so it
// checks the program rather than repeating it: "ś" is 9C in Windows-1250 and
// C5 9B in UTF-8, "ć" E6 and C4 87, "ó" F3 and C3 B3, "°" B0 and C2 B0.

#include "order/DocumentEncoding.h"

#include <QByteArray>
#include <QList>

namespace kwaro::testsupport {

// The letters of the document's own texts beyond ASCII.
struct DocumentLetters {
    QByteArray aOgonek;  // ą
    QByteArray oAcute;  // ó
    QByteArray sAcute;  // ś
    QByteArray cAcute;  // ć
    QByteArray degree;  // °
};

inline DocumentLetters LettersOf(const kwaro::DocumentEncoding &encoding)
{
    if (encoding.isUtf8())
        return {"\xC4\x85", "\xC3\xB3", "\xC5\x9B", "\xC4\x87", "\xC2\xB0"};
    return {"\xB9", "\xF3", "\x9C", "\xE6", "\xB0"};  // Windows-1250
}

inline QByteArray Tabs(int count) { return QByteArray(count, '\t'); }

inline QByteArray WithLineEnds(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

inline QList<QByteArray> DocumentHeaderLines(const DocumentLetters &letters)
{
    const QByteArray rule(139, '-');
    const QByteArray value = "Warto" + letters.sAcute + letters.cAcute;
    return {
        rule,
        "Poz.\tKod" + Tabs(9) + "Ilo" + letters.sAcute + letters.cAcute + "\tCena jedn." + Tabs(2) + value +
            Tabs(2) + "Termin",
        "\tOpis" + Tabs(9) + "szt.\tnetto (PLN)" + Tabs(2) + "netto (PLN)\tdostawy",
        rule,
    };
}

inline QList<QByteArray> DocumentEndLines(const DocumentLetters &letters, const QByteArray &total)
{
    return {
        "",
        "",
        Tabs(2) + "Warto" + letters.sAcute + letters.cAcute + " netto bez VAT w PLN\t" + total,
        Tabs(2) + QByteArray(38, '='),
    };
}

inline QByteArray TypicalOrderDocument(const kwaro::DocumentEncoding &encoding)
{
    const DocumentLetters letters = LettersOf(encoding);
    const QByteArray date = "15.09.2023";
    QList<QByteArray> lines = DocumentHeaderLines(letters);
    lines += {
        "1\tPKZ 2" + Tabs(9) + "2\t810,00" + Tabs(3) + "1620,00" + Tabs(2) + date,
        "2\tPKZ 6" + Tabs(9) + "1\t1980,00" + Tabs(3) + "2359,00" + Tabs(2) + date,
        "+\tRS-232" + Tabs(10) + "69,00",
        "+\tDMV 6a" + Tabs(10) + "310,00",
        "3\tCzujnik PTC" + Tabs(8) + "3\t55,00" + Tabs(3) + "165,00" + Tabs(2) + date,
        "+\tprzew" + letters.oAcute + "d 1mb",
        "+\t(T1=130" + letters.degree + "C)",
    };
    lines += DocumentEndLines(letters, "4144,00");
    return WithLineEnds(lines);
}

}  // namespace kwaro::testsupport
