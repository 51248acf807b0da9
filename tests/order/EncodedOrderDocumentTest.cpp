// The file's bytes are made in one pass from fragments encoded once per
// encoding; in UTF-8 and in Windows-1250 alike they must be exactly the lines
// of the renderer, each encoded on its own and ended by CR LF. A wrong fragment slot, a fragment copied a byte short or
// long, or a typed text handled unlike the line encoder shows up here.

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"
#include "order/ByteBuffer.h"
#include "order/DocumentEncoding.h"
#include "order/EncodedOrderDocument.h"
#include "order/OrderDocument.h"
#include "ExampleOrders.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <string_view>

Q_DECLARE_METATYPE(kwaro::OrderSnapshot)

namespace {

QByteArray Bytes(std::string_view view) { return QByteArray(view.data(), static_cast<qsizetype>(view.size())); }

const kwaro::DocumentEncoding Encodings[] = {kwaro::DocumentEncoding::Utf8(), kwaro::DocumentEncoding::Windows1250()};

QByteArray LineByLine(const kwaro::OrderSnapshot &order, const kwaro::DocumentEncoding &encoding)
{
    return QByteArray::fromStdString(kwaro::DocumentEncoder(encoding).encodeDocument(kwaro::RenderOrderDocument(order)));
}

QByteArray OnePass(const kwaro::OrderSnapshot &order, const kwaro::DocumentEncoding &encoding)
{
    return Bytes(kwaro::EncodedOrderDocument(order, kwaro::DocumentEncoder(encoding)).view());
}

// Where the two parted, for a failure message.
QString Parting(const QByteArray &actual, const QByteArray &expected)
{
    const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first - actual.begin();
    return QStringLiteral("the bytes part at %1: %2 instead of %3")
        .arg(at)
        .arg(QString::fromLatin1(actual.mid(at, 24).toHex(' ')), QString::fromLatin1(expected.mid(at, 24).toHex(' ')));
}

// Both outputs in every encoding: empty when they agree, else where not.
QString Disagreement(const kwaro::OrderSnapshot &order)
{
    for (const kwaro::DocumentEncoding &encoding : Encodings) {
        const QByteArray expected = LineByLine(order, encoding);
        const QByteArray actual = OnePass(order, encoding);
        if (actual != expected)
            return QString::fromStdString(encoding.name()) + QStringLiteral(": ") + Parting(actual, expected);
    }
    return QString();
}

kwaro::GroupTicks TicksOfMask(unsigned mask)
{
    kwaro::GroupTicks ticks{};
    for (int position = 0; position < kwaro::MaxOptionItems; ++position)
        ticks[static_cast<std::size_t>(position)] = (mask >> position) & 1u;
    return ticks;
}

// A line of `product` with thresholds and a value that has a non-ASCII
// thousands separator, as the window prints large values.
kwaro::OrderLineSnapshot LineOf(int product, unsigned firstMask, unsigned secondMask)
{
    kwaro::OrderLineSnapshot line;
    line.product = product;
    line.ticks = {TicksOfMask(firstMask), TicksOfMask(secondMask)};
    line.thresholdTexts = {"80", "100", "120"};
    line.quantity = 1 + static_cast<int>(firstMask);
    line.lineValueText = "1\u00A0234,00";
    return line;
}

}  // namespace

class EncodedOrderDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExampleAsTheLineEncoderWritesIt()
    {
        const kwaro::OrderSnapshot order = kwaro::test::WorkedExampleOrder();
        const QString disagreement = Disagreement(order);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // Every product with every combination of ticks, whether the window
    // allows it or not: each option line, note and price column the catalogue
    // has is asked for at least once, in every neighbourhood.
    void everyProductWithEveryTickCombination()
    {
        for (int product = 0; product < kwaro::ProductCount; ++product) {
            kwaro::OrderSnapshot order;
            order.deliveryDateText = "15.09.2023";
            order.totalText = "99\u00A0999,00";
            for (unsigned first = 0; first < (1u << kwaro::MaxOptionItems); ++first)
                for (unsigned second = 0; second < (1u << kwaro::MaxOptionItems); ++second)
                    order.lines.push_back(LineOf(product, first, second));
            const QString disagreement = Disagreement(order);
            QVERIFY2(disagreement.isEmpty(), qPrintable(QStringLiteral("product %1, ").arg(product) + disagreement));
        }
    }

    void oddOrders_data()
    {
        QTest::addColumn<kwaro::OrderSnapshot>("order");

        QTest::newRow("no lines") << kwaro::OrderSnapshot{{}, "", ""};
        QTest::newRow("a line without a product") << kwaro::test::BlankOrder();

        kwaro::OrderLineSnapshot outside = LineOf(kwaro::ProductIndex::Pkz2, 1, 1);
        outside.product = kwaro::ProductCount;
        QTest::newRow("a product index outside the catalogue") << kwaro::OrderSnapshot{{outside}, "1.1.2024", "0"};

        kwaro::OrderLineSnapshot typed = LineOf(kwaro::ProductIndex::CzujnikPtc, 0, 2);
        typed.thresholdTexts = {"13\r\n0", "\xF0\x9F\x94\xA5", "\xC3"};
        typed.lineValueText = "\x1A" "12,00\xFF";
        QTest::newRow("typed texts with line breaks, emoji and ill-formed bytes")
            << kwaro::OrderSnapshot{{typed}, "1\xE2\x82.09.2023", "za\u017C\u00F3\u0142\u0107\r"};

        kwaro::OrderLineSnapshot negative = LineOf(kwaro::ProductIndex::Pkz6, 3, 1);
        negative.quantity = -2147483647 - 1;
        QTest::newRow("the least quantity") << kwaro::OrderSnapshot{{negative}, "", ""};

        // Far beyond what the document's first buffer holds for one line.
        kwaro::OrderLineSnapshot longTexts = LineOf(kwaro::ProductIndex::WiazkaPtc9, 1, 1);
        longTexts.thresholdTexts = {std::string(10000, '9'), std::string(5000, 'x') + "\u0105",
                                    std::string(3000, '\t')};
        // UTF-8 keeps these, Windows-1250 writes "?" for most; an ill-formed
        // byte grows to the three bytes of U+FFFD in UTF-8.
        kwaro::OrderLineSnapshot foreign = LineOf(17, 0, 0);
        foreign.thresholdTexts = {"\u05E9\u05DC\u05D5\u05DD", "\u6E29\u5EA6 \u0159\u016F", "1\u2028" "2\u0085"};
        QTest::newRow("typed texts beyond the code page and Unicode line breaks")
            << kwaro::OrderSnapshot{{foreign}, "\u00B9\u00B2.09.2023", "\u03A3"};
        kwaro::OrderLineSnapshot illFormed = LineOf(26, 0, 0);
        illFormed.thresholdTexts[0] = std::string(5000, '\xFF');
        QTest::newRow("thousands of ill-formed bytes") << kwaro::OrderSnapshot{{illFormed}, std::string(3000, '\x80'), ""};

        QTest::newRow("typed texts of thousands of characters")
            << kwaro::OrderSnapshot{{longTexts, longTexts}, std::string(4000, '.'), std::string(6000, '1')};
    }

    void oddOrders()
    {
        QFETCH(kwaro::OrderSnapshot, order);
        const QString disagreement = Disagreement(order);
        QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    }

    // Grows many times from nothing, with copies of every length around the
    // chunk size, and keeps every byte in place.
    void byteBufferKeepsEveryByteAcrossGrowth()
    {
        std::string source;
        for (int k = 0; k < 200; ++k)
            source += static_cast<char>('a' + k % 26);
        const std::string slack = source + std::string(kwaro::ByteBuffer::Chunk, '#');

        kwaro::ByteBuffer buffer;
        std::string expected;
        for (std::size_t length = 0; length <= 3 * kwaro::ByteBuffer::Chunk + 1; ++length) {
            buffer.append(std::string_view(source).substr(0, length));
            buffer.appendWithSlack(std::string_view(slack).substr(length % 7, length));
            expected += source.substr(0, length) + source.substr(length % 7, length);
        }
        QCOMPARE(Bytes(buffer.view()), QByteArray::fromStdString(expected));
    }
};

QTEST_GUILESS_MAIN(EncodedOrderDocumentTest)
#include "EncodedOrderDocumentTest.moc"
