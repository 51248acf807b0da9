// The order document as it reaches the disk and the desktop: Windows-1250
// bytes, CR LF line ends, column alignment at tab stops of 8, replacement of
// characters the code page lacks, and the generation's file handling.

#include "ExampleOrders.h"
#include "OpenedUrls.h"
#include "support/TypicalOrderDocument.h"

#include "catalogue/Catalogue.h"
#include "order/DocumentEncoding.h"
#include "order/OrderDocument.h"
#include "order/OrderGeneration.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>


using namespace kwaro;
using kwaro::testsupport::TypicalOrderDocument;

namespace {

constexpr int FirstBlockLine = 4;  // after the header block

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Where each TAB-separated field starts, one column per byte and a tab stop
// every 8 columns, as a Windows editor shows the line.
QList<int> FieldColumns(const QByteArray &line)
{
    QList<int> columns;
    int column = 0;
    bool inField = false;
    for (const char c : line) {
        if (c == '\t') {
            column = (column / 8 + 1) * 8;
            inField = false;
            continue;
        }
        if (!inField)
            columns.append(column);
        inField = true;
        ++column;
    }
    return columns;
}

QByteArray EncodedDocument(const OrderSnapshot &order)
{
    return DocumentEncoder().encodeDocument(RenderOrderDocument(order));
}

QString MessagePrefix(const char *verb)
{
    return QString::fromUtf8("Nie można %1 pliku „Zamowienie_KWARO.txt”: ").arg(QString::fromUtf8(verb));
}

}  // namespace

class OrderFileTest : public QObject {
    Q_OBJECT

    OpenedUrls m_opened;

private slots:
    void initTestCase() { m_opened.catchOpenings(); }
    void cleanupTestCase() { m_opened.releaseOpenings(); }
    void init() { m_opened.urls.clear(); }

    void workedExampleIsWrittenByteForByte()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        const OrderGenerationResult result = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path());

        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        QCOMPARE(result.documentPath, path);
        QCOMPARE(ReadFile(path), TypicalOrderDocument());
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void workedExampleLineBytes_data()
    {
        QTest::addColumn<int>("lineNumber");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("line 5, PKZ 2") << 5
                                       << QByteArray("31 09 50 4B 5A 20 32 09 09 09 09 09 09 09 09 09 32 09 38 31 30 "
                                                     "2C 30 30 09 09 09 31 36 32 30 2C 30 30 09 09 31 35 2E 30 39 "
                                                     "2E 32 30 32 33 0D 0A");
        QTest::newRow("line 10, cable length") << 10 << QByteArray("2B 09 70 72 7A 65 77 F3 64 20 31 6D 62 0D 0A");
        QTest::newRow("line 11, threshold") << 11 << QByteArray("2B 09 28 54 31 3D 31 33 30 B0 43 29 0D 0A");
        QTest::newRow("line 14, total") << 14
                                        << QByteArray("09 09 57 61 72 74 6F 9C E6 20 6E 65 74 74 6F 20 62 65 7A 20 56 "
                                                      "41 54 20 77 20 50 4C 4E 09 34 31 34 34 2C 30 30 0D 0A");
    }

    void workedExampleLineBytes()
    {
        QFETCH(int, lineNumber);
        QFETCH(QByteArray, hex);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(GenerateOrderDocument(test::WorkedExampleOrder(), dir.path()).succeeded());

        const QByteArray bytes = ReadFile(dir.filePath(QString::fromUtf8(OrderDocumentFileName)));
        qsizetype start = 0;
        for (int n = 1; n < lineNumber; ++n)
            start = bytes.indexOf("\r\n", start) + 2;
        const qsizetype end = bytes.indexOf("\r\n", start) + 2;
        QCOMPARE(bytes.mid(start, end - start).toHex(' ').toUpper(), hex);
    }

    // Every printed name, long or short, with Polish letters or trailing
    // blank, keeps the quantity, unit price, value and date columns.
    void mainLineColumns_data()
    {
        QTest::addColumn<int>("product");
        QTest::newRow("no product") << int(NoProduct);
        for (int index = 0; index < ProductCount; ++index)
            QTest::addRow("product %d", index) << index;
    }

    void mainLineColumns()
    {
        QFETCH(int, product);
        OrderLineSnapshot line;
        line.product = product;
        line.quantity = 7;
        line.lineValueText = "0,00";
        line.ticks.second[0] = true;  // a cable length, for the products priced by it

        const QByteArray mainLine =
            DocumentEncoder().encodeLine(RenderOrderDocument({{line}, "15.09.2023", "0,00"})[FirstBlockLine]);

        const QList<int> expected =
            product == NoProduct ? QList<int>{0, 80, 88, 112, 128} : QList<int>{0, 8, 80, 88, 112, 128};
        QCOMPARE(FieldColumns(mainLine), expected);
    }

    void optionLineColumns_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("position");
        for (int index = 0; index < ProductCount; ++index) {
            for (const OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second}) {
                const OptionGroup *group = FindProduct(index)->group(id);
                for (int position = 0; group && position < group->itemCount(); ++position)
                    if (group->items[position].printedTabs > 0)
                        QTest::addRow("product %d, %s group, item %d", index,
                                      id == OptionGroupId::First ? "first" : "second", position)
                            << index << (id == OptionGroupId::Second) << position;
            }
        }
    }

    void optionLineColumns()
    {
        QFETCH(int, product);
        QFETCH(bool, second);
        QFETCH(int, position);
        OrderLineSnapshot line;
        line.product = product;
        (second ? line.ticks.second : line.ticks.first)[position] = true;

        const QByteArray optionLine =
            DocumentEncoder().encodeLine(RenderOrderDocument({{line}, "", ""})[FirstBlockLine + 1]);

        QCOMPARE(FieldColumns(optionLine), (QList<int>{0, 8, 88}));
    }

    // Threshold texts are typed freely; each character Windows-1250 lacks is
    // one "?", and the control byte 0x1A never reaches the file.
    void typedTextEncoding_data()
    {
        QTest::addColumn<QByteArray>("typed");  // UTF-8
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("digits") << QByteArray("130") << QByteArray("130");
        QTest::newRow("blanks kept") << QByteArray("1 3 0") << QByteArray("1 3 0");
        QTest::newRow("Polish letters") << QByteArray("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")
                                        << QByteArray::fromHex("B9E6EAB3F1F39C9FBFA5C6CAA3D1D38C8FAF");
        QTest::newRow("degree and euro") << QByteArray("80°€") << QByteArray("80\xB0\x80");
        QTest::newRow("emoji outside the BMP") << QByteArray("🔥") << QByteArray("?");
        QTest::newRow("emoji amid digits") << QByteArray("1😀30") << QByteArray("1?30");
        QTest::newRow("Greek and Latin-A letters") << QByteArray("αĀ") << QByteArray("??");
        QTest::newRow("control character 0x1A") << QByteArray("1\x1A"
                                                              "2")
                                                << QByteArray("1?2");
        QTest::newRow("replacement character") << QByteArray("\xEF\xBF\xBD") << QByteArray("?");
        QTest::newRow("malformed UTF-8") << QByteArray("7\xFF"
                                                       "7")
                                         << QByteArray("7?7");
    }

    void typedTextEncoding()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, written);
        OrderLineSnapshot line;
        line.product = 26;  // main line and threshold line only
        line.thresholdTexts[0] = typed.toStdString();

        const QByteArray thresholdLine =
            DocumentEncoder().encodeLine(RenderOrderDocument({{line}, "", ""})[FirstBlockLine + 1]);

        QCOMPARE(thresholdLine, "+\t(T1=" + written + "\xB0" + "C)");
    }

    // As the window runs it: the bare file name in the working directory.
    void secondGenerationReplacesTheFirst()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
        const QString path = QDir(dir.path()).absoluteFilePath(QString::fromUtf8(OrderDocumentFileName));

        QVERIFY(GenerateOrderDocument(test::WorkedExampleOrder()).succeeded());
        const OrderGenerationResult second = GenerateOrderDocument(test::BlankOrder());

        QVERIFY2(second.succeeded(), qPrintable(second.errorMessage));
        QCOMPARE(second.documentPath, path);
        QCOMPARE(ReadFile(path), EncodedDocument(test::BlankOrder()));
        QCOMPARE(m_opened.urls, (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    }

    void directoryInTheWayIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8(OrderDocumentFileName)));

        const OrderGenerationResult failed = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path());

        QVERIFY(!failed.succeeded());
        const QString prefix = MessagePrefix("utworzyć");
        QVERIFY2(failed.errorMessage.startsWith(prefix), qPrintable(failed.errorMessage));
        QVERIFY2(failed.errorMessage.size() > prefix.size(), "the system's reason is missing");
        QVERIFY(m_opened.urls.isEmpty());
        QVERIFY(QFileInfo(path).isDir());

        QVERIFY(QDir(dir.path()).rmdir(QString::fromUtf8(OrderDocumentFileName)));
        const OrderGenerationResult later = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path());

        QVERIFY2(later.succeeded(), qPrintable(later.errorMessage));
        QCOMPARE(ReadFile(path), TypicalOrderDocument());
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

QTEST_MAIN(OrderFileTest)
#include "OrderFileTest.moc"
