// The document's encoder, one character at a time over the whole Basic
// Multilingual Plane. In Windows-1250 the encoder must give the code page's
// byte wherever the page has one, and "?" everywhere else: never a converter's
// substitute 0x1A, never a "best fit" ("ś" as "s"), never the C1 control that
// Windows puts on the page's five free bytes. The system's converter (ICU on
// Linux, Windows' own on Windows) must come to the page's published table. In
// UTF-8 every character is written as it is, but for those that would break
// the line.

#include "order/DocumentEncoding.h"

#include <QTest>

#include <array>
#include <string>

using kwaro::DocumentEncoder;
using kwaro::DocumentEncoding;

namespace {

// What an editor takes for the end of a line, and the end-of-file byte.
bool BreaksTheLine(char32_t code)
{
    return code == '\r' || code == '\n' || code == 0x1A || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// Windows-1250's bytes 0x80 to 0xFF as the code page's table gives them; 0
// where the page has no character.
constexpr std::array<char16_t, 128> Windows1250UpperHalf = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The byte Windows-1250 has for `code`, or "?".
QByteArray Windows1250Byte(char32_t code)
{
    if (code < 0x80)
        return BreaksTheLine(code) ? QByteArray("?") : QByteArray(1, static_cast<char>(code));
    for (std::size_t k = 0; k < Windows1250UpperHalf.size(); ++k)
        if (Windows1250UpperHalf[k] == code)
            return QByteArray(1, static_cast<char>(0x80 + k));
    return QByteArray("?");
}

QString Hex(char32_t code) { return QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')); }

}  // namespace

class DocumentEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterOfThePlaneAsTheCodePageSpellsIt()
    {
        const DocumentEncoder encoder(DocumentEncoding::Windows1250());
        QVERIFY(encoder.isValid());
        for (char32_t code = 1; code <= 0xFFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;  // halves of pairs are no characters
            const QString character(QChar(static_cast<char16_t>(code)));
            const QByteArray expected = Windows1250Byte(code);
            const QByteArray actual = encoder.encodeLine(character.toStdString());
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(Hex(code), QString::fromLatin1(actual.toHex()),
                                          QString::fromLatin1(expected.toHex()))));
        }
    }

    void everyCharacterOfThePlaneStaysInUtf8()
    {
        const DocumentEncoder encoder(DocumentEncoding::Utf8());
        QVERIFY(encoder.isValid());
        for (char32_t code = 1; code <= 0xFFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            const std::string character = QString(QChar(static_cast<char16_t>(code))).toStdString();
            const QByteArray expected = BreaksTheLine(code) ? QByteArray("?") : QByteArray::fromStdString(character);
            const QByteArray actual = encoder.encodeLine(character);
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(Hex(code), QString::fromLatin1(actual.toHex()),
                                          QString::fromLatin1(expected.toHex()))));
        }
    }

    void charactersBeyondThePlane()
    {
        const std::string typed = "1\xF0\x9F\x94\xA5" "3\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
        QCOMPARE(DocumentEncoder(DocumentEncoding::Windows1250()).encodeLine(typed), QByteArray("1?3??"));
        QCOMPARE(DocumentEncoder(DocumentEncoding::Utf8()).encodeLine(typed), QByteArray::fromStdString(typed));
    }

    // Each ill-formed part becomes one U+FFFD, three bytes for one: the
    // encoder must make room for the growth.
    void illFormedTextGrowsWhenRepairedInUtf8()
    {
        const std::string typed(1000, '\xFF');
        std::string written;
        DocumentEncoder(DocumentEncoding::Utf8()).append(written, typed);
        std::string expected;
        for (int k = 0; k < 1000; ++k)
            expected += "\xEF\xBF\xBD";
        QCOMPARE(QByteArray::fromStdString(written), QByteArray::fromStdString(expected));
    }

    void userNames_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("encoding");  // empty: refused

        QTest::newRow("utf-8") << "utf-8" << "utf-8";
        QTest::newRow("UTF-8") << "UTF-8" << "utf-8";
        QTest::newRow("windows-1250") << "windows-1250" << "windows-1250";
        QTest::newRow("Windows-1250") << "Windows-1250" << "windows-1250";
        QTest::newRow("utf8 without the dash") << "utf8" << "";
        QTest::newRow("cp1250") << "cp1250" << "";
        QTest::newRow("another code page") << "windows-1252" << "";
        QTest::newRow("latin2") << "iso-8859-2" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("with blanks") << " utf-8" << "";
    }

    void userNames()
    {
        QFETCH(QString, given);
        QFETCH(QString, encoding);
        const auto chosen = DocumentEncoding::FromUserName(given.toStdString());
        QCOMPARE(chosen ? QString::fromStdString(chosen->name()) : QString(), encoding);
    }

    void platformDefault()
    {
#ifdef Q_OS_WIN
        QVERIFY(DocumentEncoder(DocumentEncoding::PlatformDefault()).isValid());
#else
        // No system code page: the desktop's editors read UTF-8.
        QCOMPARE(DocumentEncoding::PlatformDefault(), DocumentEncoding::Utf8());
#endif
    }
};

QTEST_GUILESS_MAIN(DocumentEncodingTest)
#include "DocumentEncodingTest.moc"
