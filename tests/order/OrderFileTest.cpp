// The order document as it reaches the disk and the desktop, in UTF-8 and in
// Windows-1250: CR LF line ends, column alignment at tab stops of 8 counted in
// characters, typed texts kept in UTF-8 and replaced where the code page
// lacks them, and the generation's file handling.

#include "ExampleOrders.h"
#include "support/DesktopRecorder.h"
#include "support/TypicalOrderDocument.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"
#include "order/DocumentEncoding.h"
#include "order/OrderDocument.h"
#include "order/OrderGeneration.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>


using namespace kwaro;
using kwaro::testsupport::DesktopRecorder;
using kwaro::testsupport::TypicalOrderDocument;

// Registers the type with Qt's meta-type system, because QTest::addColumn and QFETCH keep the
// encoding of a data row as a typed value. It stands outside the unnamed namespace, since the
// macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(kwaro::DocumentEncoding)

namespace {

// Three data tables loop over this list, so an encoding added here gets rows in all of them.
// FieldColumns counts one column per byte for whatever is not UTF-8, so a further entry has to be
// a single-byte code page.
const DocumentEncoding Encodings[] = {DocumentEncoding::Utf8(), DocumentEncoding::Windows1250()};

constexpr int FirstBlockLine = 4;  // after the header block

// Opened without QIODevice::Text, so CR LF arrives as the two bytes on disk. A file that can't be
// opened gives the same empty array as an empty file, and then fails the comparison with the
// expected bytes.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Where each TAB-separated field starts, one column per character and a tab
// stop every 8 columns, as an editor shows the line. In UTF-8 a character's
// continuation bytes (10xxxxxx) take no column of their own.
QList<int> FieldColumns(const QByteArray &line, const DocumentEncoding &encoding)
{
    QList<int> columns;
    int column = 0;
    bool inField = false;
    for (const char c : line) {
        if (c == '\t') {
            // Goes to the next stop even when already on one: column 13 moves to 16, and column 16
            // to 24.
            column = (column / 8 + 1) * 8;
            inField = false;
            continue;
        }
        // The test for UTF-8 must stay: in Windows-1250 the bytes B3 (ł) and 9C (ś) match the same
        // bit pattern but are whole characters. In UTF-8 "ó" is C3 B3, where C3 takes the column
        // and B3 is skipped.
        if (encoding.isUtf8() && (static_cast<unsigned char>(c) & 0xC0u) == 0x80u)
            continue;
        // Only the first character of a field records a column, so an empty field between two tabs
        // leaves no entry: "1", two tabs and "x" give 0 and 16.
        if (!inField)
            columns.append(column);
        inField = true;
        ++column;
    }
    return columns;
}

QByteArray EncodedDocument(const OrderSnapshot &order, const DocumentEncoding &encoding)
{
    return QByteArray::fromStdString(DocumentEncoder(encoding).encodeDocument(RenderOrderDocument(order)));
}

QByteArray EncodedLine(const OrderSnapshot &order, int lineIndex, const DocumentEncoding &encoding)
{
    return QByteArray::fromStdString(
        DocumentEncoder(encoding).encodeLine(RenderOrderDocument(order)[static_cast<std::size_t>(lineIndex)]));
}

// A failure names the document by its whole path, so the user learns which
// folder it is.
QString MessagePrefix(const char *verb, const QString &folder)
{
    // The verb tells which step failed: "utworzyć" when the file can't be created, "zapisać" when
    // its content can't be written. The reason follows the prefix, so tests that can't know the
    // system's wording compare only the start.
    const QString path = QDir(folder).absoluteFilePath(QString::fromUtf8(OrderDocumentFileName));
    // Both values go into one arg() call, which fills the places in a single pass, so a "%1"
    // inside the folder's name is left as it is.
    return QString::fromUtf8("Nie można %1 pliku „%2”: ").arg(QString::fromUtf8(verb), QDir::toNativeSeparators(path));
}

}  // namespace

// One DesktopRecorder serves the whole run and stands in for the desktop, so a test can check
// which URLs a generation asked to open. Each test works in temporary folders of its own; what
// tests change for the whole process, they put back through scope guards.
class OrderFileTest : public QObject {
    Q_OBJECT

    DesktopRecorder m_desktop;

private slots:
    void initTestCase() { m_desktop.start(); }
    void cleanupTestCase() { m_desktop.stop(); }
    // Runs before every data row, not just every test function, so the lists of URLs compared
    // below hold only what the current row opened.
    void init() { m_desktop.openings.clear(); }

    void workedExampleIsWrittenByteForByte_data()
    {
        QTest::addColumn<DocumentEncoding>("encoding");
        for (const DocumentEncoding &encoding : Encodings)
            QTest::newRow(encoding.name().c_str()) << encoding;
    }

    void workedExampleIsWrittenByteForByte()
    {
        QFETCH(DocumentEncoding, encoding);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        const OrderGenerationResult result = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path(), encoding);

        // Checked before the bytes, so a failed generation shows its own message rather than a
        // mismatch against an empty file.
        QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
        QVERIFY(result.documentOpened);
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        QCOMPARE(result.documentPath, path);
        QCOMPARE(ReadFile(path), TypicalOrderDocument(encoding));
        // The list has exactly one entry: the document is opened once, under the local file URL of
        // the path in the result.
        QCOMPARE(m_desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void workedExampleLineBytes_data()
    {
        QTest::addColumn<DocumentEncoding>("encoding");
        QTest::addColumn<int>("lineNumber");
        QTest::addColumn<QByteArray>("hex");
        // Pure ASCII, hence the same bytes in both encodings. "PKZ 2" starts at column 8 and ends
        // at 13; nine tabs lead to 80 for the quantity 2, one to 88 for 810,00, three to 112 for
        // 1620,00 and two to 128 for the date.
        const QByteArray line5 = "31 09 50 4B 5A 20 32 09 09 09 09 09 09 09 09 09 32 09 38 31 30 2C 30 30 09 09 09 31 "
                                 "36 32 30 2C 30 30 09 09 31 35 2E 30 39 2E 32 30 32 33 0D 0A";
        const DocumentEncoding windows1250 = DocumentEncoding::Windows1250();
        const DocumentEncoding utf8 = DocumentEncoding::Utf8();
        QTest::newRow("windows-1250, line 5, PKZ 2") << windows1250 << 5 << line5;
        // Here and in the UTF-8 row of the same line the only difference is "ó": F3 against C3 B3.
        QTest::newRow("windows-1250, line 10, cable length")
            << windows1250 << 10 << QByteArray("2B 09 70 72 7A 65 77 F3 64 20 31 6D 62 0D 0A");
        QTest::newRow("windows-1250, line 11, threshold")
            << windows1250 << 11 << QByteArray("2B 09 28 54 31 3D 31 33 30 B0 43 29 0D 0A");
        // "ść" is 9C E6 here and C5 9B C4 87 in UTF-8. The two leading tabs stand for empty
        // fields.
        QTest::newRow("windows-1250, line 14, total")
            << windows1250 << 14
            << QByteArray("09 09 57 61 72 74 6F 9C E6 20 6E 65 74 74 6F 20 62 65 7A 20 56 41 54 20 77 20 50 4C 4E 09 "
                          "34 31 34 34 2C 30 30 0D 0A");
        QTest::newRow("utf-8, line 5, PKZ 2") << utf8 << 5 << line5;
        QTest::newRow("utf-8, line 10, cable length")
            << utf8 << 10 << QByteArray("2B 09 70 72 7A 65 77 C3 B3 64 20 31 6D 62 0D 0A");
        QTest::newRow("utf-8, line 11, threshold")
            << utf8 << 11 << QByteArray("2B 09 28 54 31 3D 31 33 30 C2 B0 43 29 0D 0A");
        QTest::newRow("utf-8, line 14, total")
            << utf8 << 14
            << QByteArray("09 09 57 61 72 74 6F C5 9B C4 87 20 6E 65 74 74 6F 20 62 65 7A 20 56 41 54 20 77 20 50 4C "
                          "4E 09 34 31 34 34 2C 30 30 0D 0A");
    }

    void workedExampleLineBytes()
    {
        QFETCH(DocumentEncoding, encoding);
        QFETCH(int, lineNumber);
        QFETCH(QByteArray, hex);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(GenerateOrderDocument(test::WorkedExampleOrder(), dir.path(), encoding).succeeded());

        const QByteArray bytes = ReadFile(dir.filePath(QString::fromUtf8(OrderDocumentFileName)));
        qsizetype start = 0;
        for (int n = 1; n < lineNumber; ++n)
            start = bytes.indexOf("\r\n", start) + 2;
        // The end lies behind the CR LF, so each row checks the line's terminator along with its
        // text.
        const qsizetype end = bytes.indexOf("\r\n", start) + 2;
        QCOMPARE(bytes.mid(start, end - start).toHex(' ').toUpper(), hex);
    }

    // Every printed name, long or short, with Polish letters or trailing
    // blank, keeps the quantity, unit price, value and date columns.
    void mainLineColumns_data()
    {
        QTest::addColumn<DocumentEncoding>("encoding");
        QTest::addColumn<int>("product");
        for (const DocumentEncoding &encoding : Encodings) {
            // The row without a product covers a main line whose name field is empty.
            QTest::addRow("%s, no product", encoding.name().c_str()) << encoding << int(NoProduct);
            for (int index = 0; index < ProductCount; ++index)
                QTest::addRow("%s, product %d", encoding.name().c_str(), index) << encoding << index;
        }
    }

    void mainLineColumns()
    {
        QFETCH(DocumentEncoding, encoding);
        QFETCH(int, product);
        OrderLineSnapshot line;
        line.product = product;
        line.quantity = 7;
        line.lineValueText = "0,00";
        line.ticks.second[0] = true;  // a cable length, for the products priced by it

        const QByteArray mainLine = EncodedLine({{line}, "15.09.2023", "0,00"}, FirstBlockLine, encoding);

        // Without a product the name's entry at 8 disappears, but the later columns must not move.
        // The name has 72 columns up to the quantity at 80: 71 characters still reach it with one
        // tab, while 72 would push it to 88.
        const QList<int> expected =
            product == NoProduct ? QList<int>{0, 80, 88, 112, 128} : QList<int>{0, 8, 80, 88, 112, 128};
        QCOMPARE(FieldColumns(mainLine, encoding), expected);
    }

    void optionLineColumns_data()
    {
        QTest::addColumn<DocumentEncoding>("encoding");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("position");
        for (const DocumentEncoding &encoding : Encodings)
        for (int index = 0; index < ProductCount; ++index) {
            for (const OptionGroupId id : {OptionGroupId::First, OptionGroupId::Second}) {
                const OptionGroup *group = FindProduct(index)->group(id);
                // A product may lack one of the groups; the null test in the loop condition then
                // gives that group no rows.
                for (int position = 0; group && position < group->itemCount(); ++position)
                    if (group->items[position].printedTabs > 0)
                        QTest::addRow("%s, product %d, %s group, item %d", encoding.name().c_str(), index,
                                      id == OptionGroupId::First ? "first" : "second", position)
                            << encoding << index << (id == OptionGroupId::Second) << position;
            }
        }
    }

    void optionLineColumns()
    {
        QFETCH(DocumentEncoding, encoding);
        QFETCH(int, product);
        QFETCH(bool, second);
        QFETCH(int, position);
        OrderLineSnapshot line;
        line.product = product;
        (second ? line.ticks.second : line.ticks.first)[position] = true;

        // A single ticked item puts its line directly under the main line. Date and total are left
        // empty because neither is looked at here.
        const QByteArray optionLine = EncodedLine({{line}, "", ""}, FirstBlockLine + 1, encoding);

        // The third field has to stand under the unit price of the main line, also at 88. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(FieldColumns(optionLine, encoding), (QList<int>{0, 8, 88}));
    }

    // Threshold texts are typed freely. UTF-8 keeps every character as
    // typed; in Windows-1250 each character the code page lacks is one "?".
    // In both a typed line break or the control byte 0x1A is one "?", so the
    // line stays one line, and ill-formed UTF-8 is repaired.
    void typedTextEncoding_data()
    {
        QTest::addColumn<QByteArray>("typed");  // UTF-8
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("windows1250");
        const auto row = [](const char *name, const QByteArray &typed, const QByteArray &utf8,
                            const QByteArray &windows1250) {
            QTest::newRow(name) << typed << utf8 << windows1250;
        };
        row("digits", "130", "130", "130");
        row("blanks kept", "1 3 0", "1 3 0", "1 3 0");
        row("Polish letters", "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ",
            QByteArray::fromHex("B9E6EAB3F1F39C9FBFA5C6CAA3D1D38C8FAF"));
        row("degree and euro", "80°€", "80°€", "80\xB0\x80");
        row("Czech letters in both", "řůě", "řůě", "\xF8\xF9\xEC");
        // Replacement counts characters, not bytes: these two letters take four bytes in UTF-8 and
        // become two question marks.
        row("Greek and Latin-A letters", "αĀ", "αĀ", "??");
        row("Hebrew", "שלום", "שלום", "????");
        row("CJK", "温度", "温度", "??");
        // Four bytes in UTF-8 and two units in UTF-16, yet still one "?", so a surrogate pair must
        // not be replaced half by half.
        row("emoji outside the BMP", "🔥", "🔥", "?");
        row("emoji amid digits", "1😀30", "1😀30", "1?30");
        row("replacement character", "\xEF\xBF\xBD", "\xEF\xBF\xBD", "?");
        // CR and LF are replaced separately, so the pair gives two question marks.
        row("typed CR LF", "13\r\n0", "13??0", "13??0");
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the 2 would become part of the escape.
        row("control character 0x1A", "1\x1A" "2", "1?2", "1?2");
        // These count as line breaks too, and are replaced even in UTF-8, which could encode them.
        row("Unicode line and paragraph separators", "1\u2028" "2\u2029" "3\u0085" "4", "1?2?3?4", "1?2?3?4");
        row("malformed UTF-8", "7\xFF" "7", "7\xEF\xBF\xBD" "7", "7?7");
        // E2 82 begins a three-byte character that never ends. The two bytes together become one
        // replacement, not one each.
        row("truncated sequence at the end", "9\xE2\x82", "9\xEF\xBF\xBD", "9?");
    }

    void typedTextEncoding()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, windows1250);
        OrderLineSnapshot line;
        line.product = ProductIndex::KtsbZl;  // main line and threshold line only
        line.thresholdTexts[0] = typed.toStdString();
        const OrderSnapshot order{{line}, "", ""};

        // The degree sign is a literal of its own because the "C" after it is a hex digit and
        // would be drawn into the escape.
        QCOMPARE(EncodedLine(order, FirstBlockLine + 1, DocumentEncoding::Utf8()), "+\t(T1=" + utf8 + "\xC2\xB0" + "C)");
        QCOMPARE(EncodedLine(order, FirstBlockLine + 1, DocumentEncoding::Windows1250()),
                 "+\t(T1=" + windows1250 + "\xB0" + "C)");
    }

    void codePageThePlatformLacksIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        const OrderGenerationResult failed =
            GenerateOrderDocument(test::WorkedExampleOrder(), dir.path(), DocumentEncoding::CodePage("windows-9999"));

        QVERIFY(!failed.succeeded());
        // An unknown code page is reported as a failure to write, with the requested name in the
        // reason.
        QCOMPARE(failed.errorMessage,
                 MessagePrefix("zapisać", dir.path()) + QStringLiteral("brak kodowania windows-9999 w systemie"));
        QVERIFY(m_desktop.urls().isEmpty());
    }

    // As the window runs it: the bare file name in the working directory.
    void secondGenerationReplacesTheFirst()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The working directory belongs to the whole process, so it is restored even when a failed
        // check returns early. The guard is declared after the temporary folder and so runs first,
        // which takes the process out of the folder before it is deleted.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
        const QString path = QDir(dir.path()).absoluteFilePath(QString::fromUtf8(OrderDocumentFileName));

        QVERIFY(GenerateOrderDocument(test::WorkedExampleOrder()).succeeded());
        const OrderGenerationResult second = GenerateOrderDocument(test::BlankOrder());

        QVERIFY2(second.succeeded(), qPrintable(second.errorMessage));
        QCOMPARE(second.documentPath, path);
        // Compares the whole file, so anything left over from the first, different order would
        // show.
        QCOMPARE(ReadFile(path), EncodedDocument(test::BlankOrder(), OrderDocumentEncoding()));
        QCOMPARE(m_desktop.urls(), (QList<QUrl>{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)}));
    }

    // The run's folder (on Windows the user's Documents, when the program was
    // not started from a console) holds the document whatever the working
    // directory is; a folder that is gone is named in the failure, and the
    // shutdown's deletion looks in the same place.
    void runFolderHoldsTheDocument_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder there") << true;
        QTest::newRow("folder missing") << false;
    }

    void runFolderHoldsTheDocument()
    {
        QFETCH(bool, folderExists);
        QTemporaryDir working;
        QTemporaryDir documents;
        QVERIFY(working.isValid() && documents.isValid());
        // "Dokumenty" is only named, never created, which makes the missing folder of the second
        // row.
        const QString folder = folderExists ? documents.path() : documents.filePath(QStringLiteral("Dokumenty"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        SetOrderDocumentFolder(folder);
        // The document folder is a process-wide setting like the working directory; left in place,
        // it would send later generations to a deleted folder.
        const auto restore = qScopeGuard([&] {
            SetOrderDocumentFolder(QString());
            QDir::setCurrent(previous);
        });
        const QString path = QDir(folder).filePath(QString::fromUtf8(OrderDocumentFileName));
        QCOMPARE(OrderDocumentPath(), path);

        const OrderGenerationResult result = GenerateOrderDocument(test::WorkedExampleOrder());

        // The path is filled in on failure as well, so this check stands before the two cases
        // part.
        QCOMPARE(result.documentPath, path);
        // Holds in both cases: with the chosen folder missing, the document must not fall back to
        // the working directory.
        QVERIFY(QDir(working.path()).isEmpty());
        if (folderExists) {
            QVERIFY2(result.succeeded(), qPrintable(result.errorMessage));
            QCOMPARE(ReadFile(path), TypicalOrderDocument(OrderDocumentEncoding()));
            QCOMPARE(m_desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        } else {
            const QString prefix = MessagePrefix("utworzyć", folder);
            QVERIFY2(result.errorMessage.startsWith(prefix), qPrintable(result.errorMessage));
            QVERIFY(m_desktop.urls().isEmpty());
        }
    }

    void directoryInTheWayIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        // A directory with the document's own name makes creating the file fail while the folder
        // itself exists.
        QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8(OrderDocumentFileName)));

        const OrderGenerationResult failed = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path());

        QVERIFY(!failed.succeeded());
        const QString prefix = MessagePrefix("utworzyć", dir.path());
        QVERIFY2(failed.errorMessage.startsWith(prefix), qPrintable(failed.errorMessage));
        QVERIFY2(failed.errorMessage.size() > prefix.size(), "the system's reason is missing");
        QVERIFY(m_desktop.urls().isEmpty());
        // The failed generation must leave the obstacle alone rather than delete or replace it.
        QVERIFY(QFileInfo(path).isDir());

        QVERIFY(QDir(dir.path()).rmdir(QString::fromUtf8(OrderDocumentFileName)));
        // With the directory gone the same call succeeds, so a failure leaves no state behind that
        // blocks the next generation. The single URL checked below belongs to this second call.
        const OrderGenerationResult later = GenerateOrderDocument(test::WorkedExampleOrder(), dir.path());

        QVERIFY2(later.succeeded(), qPrintable(later.errorMessage));
        QCOMPARE(ReadFile(path), TypicalOrderDocument(OrderDocumentEncoding()));
        QCOMPARE(m_desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

QTEST_MAIN(OrderFileTest)
#include "OrderFileTest.moc"
