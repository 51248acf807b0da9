// The document's encoder, one character at a time over the whole Basic
// Multilingual Plane. In Windows-1250 the encoder must give the code page's
// byte wherever the page has one, and "?" everywhere else: never a converter's
// substitute 0x1A, never a "best fit" ("ś" as "s"). The system's converter
// (ICU on Linux, Windows' own on Windows) must come to the same table. In
// UTF-8 every character is written as it is, but for those that would break
// the line.

#include "support/Windows1250.h"

#include "order/DocumentEncoding.h"

#include <QTest>

#include <string>

using kwaro::DocumentEncoder;
using kwaro::DocumentEncoding;

namespace {

// What an editor takes for the end of a line, and the end-of-file byte.
bool BreaksTheLine(char32_t code)
{
    return code == '\r' || code == '\n' || code == 0x1A || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// The byte Windows-1250 has for `code`, or "?".
QByteArray Windows1250Byte(char32_t code)
{
    if (BreaksTheLine(code))
        return QByteArray("?");
    const auto byte = kwaro::testsupport::Windows1250Byte(code);
    return QByteArray(1, byte ? static_cast<char>(*byte) : '?');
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
            const QByteArray actual = QByteArray::fromStdString(encoder.encodeLine(character.toStdString()));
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
            const QByteArray actual = QByteArray::fromStdString(encoder.encodeLine(character));
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(Hex(code), QString::fromLatin1(actual.toHex()),
                                          QString::fromLatin1(expected.toHex()))));
        }
    }

    void charactersBeyondThePlane()
    {
        const std::string typed = "1\xF0\x9F\x94\xA5" "3\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
        QCOMPARE(DocumentEncoder(DocumentEncoding::Windows1250()).encodeLine(typed), "1?3??");
        QCOMPARE(DocumentEncoder(DocumentEncoding::Utf8()).encodeLine(typed), typed);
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
