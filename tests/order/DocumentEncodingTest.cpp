// The document's encoder against the platform's Windows-1250 converter, one
// character at a time over the whole Basic Multilingual Plane: the encoder's
// table must give the converter's byte wherever the converter has one, and
// "?" everywhere else, never ICU's substitute 0x1A.

#include "order/DocumentEncoding.h"

#include <QStringEncoder>
#include <QTest>

#include <string>

class DocumentEncodingTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterOfThePlaneAsTheConverterSpellsIt()
    {
        const kwaro::DocumentEncoder encoder;
        QVERIFY(encoder.isValid());
        int withByte = 0;
        for (char32_t code = 1; code <= 0xFFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;  // halves of pairs are no characters
            const QString character(QChar(static_cast<char16_t>(code)));
            QStringEncoder converter(kwaro::DocumentBytes::CodePage);
            const QByteArray icu = converter.encode(character);
            const bool lineBreaking = code == '\r' || code == '\n';
            QByteArray expected("?");
            if (icu.size() == 1 && icu.front() != 0x1A && !lineBreaking) {
                expected = icu;
                ++withByte;
            }
            const QByteArray actual = encoder.encodeLine(character.toStdString());
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("U+%1: %2 instead of %3")
                                     .arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'))
                                     .arg(QString::fromLatin1(actual.toHex()), QString::fromLatin1(expected.toHex()))));
        }
        // ASCII less the three refused bytes, and the upper half's characters.
        QVERIFY2(withByte > 0x7F - 3 + 100, qPrintable(QString::number(withByte)));
    }

    void charactersBeyondThePlaneAreOneQuestionMarkEach()
    {
        QCOMPARE(kwaro::DocumentEncoder().encodeLine("1\xF0\x9F\x94\xA5" "3\xF0\x9F\x98\x80\xF0\x9F\x98\x80"),
                 QByteArray("1?3??"));
    }
};

QTEST_GUILESS_MAIN(DocumentEncodingTest)
#include "DocumentEncodingTest.moc"
