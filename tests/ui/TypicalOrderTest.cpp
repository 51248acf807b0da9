// The road of a typical order, from the first click to the bytes on disk: three
// lines composed with the mouse and keyboard, a delivery date, and
// "Generuj zamówienie" writing the document and handing it to the editor.

#include "UiTestSupport.h"

#include "order/OrderGeneration.h"
#include "support/TypicalOrderDocument.h"

using namespace kwaro::uitest;

using kwaro::DocumentEncoding;
using kwaro::testsupport::DocumentEndLines;
using kwaro::testsupport::DocumentHeaderLines;
using kwaro::testsupport::LettersOf;
using kwaro::testsupport::Tabs;
using kwaro::testsupport::TypicalOrderDocument;
using kwaro::testsupport::WithLineEnds;

// Lets the test data table hold an encoding in a column and QFETCH take it out again by type.
Q_DECLARE_METATYPE(DocumentEncoding)

namespace {

// Splitting at the line feed leaves the carriage return on each line, so a wrong line end still
// shows as a difference. Comparing lists instead of one long array makes a failure name the first
// line that differs.
QList<QByteArray> Lines(const QByteArray &bytes) { return bytes.split('\n'); }

}  // namespace

class TypicalOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup()
    {
        fixture.tearDown();
        // The encoding is a setting of the whole program, not of the window, so it outlives the
        // fixture. It is put back after every test and data row, even a failed one; otherwise the
        // last row's encoding would carry over into the tests that follow.
        kwaro::SetOrderDocumentEncoding(DocumentEncoding::PlatformDefault());
    }

    void roadOfTypicalOrderEndsInWorkedExampleBytes_data();
    void roadOfTypicalOrderEndsInWorkedExampleBytes();
    void emptyOrderPrintsBlankDateAndTypedTotal();
    void secondGenerationReplacesTheFirst();
    void failedWriteIsReportedAndTheOrderStays();

private:
    WindowFixture fixture;
};

// The same text in either encoding: four lines as bytes, straight from the
// order's description, show where the two differ.
void TypicalOrderTest::roadOfTypicalOrderEndsInWorkedExampleBytes_data()
{
    // The column names and types must match the QFETCH calls in the test of the same name without
    // "_data".
    QTest::addColumn<DocumentEncoding>("encoding");
    QTest::addColumn<QList<QByteArray>>("hexLines");  // lines 5, 10, 11 and 14

    // This line is expected to be the same in both encodings, so both rows share it; the other
    // three lines differ between the rows or are given for each of them.
    const QByteArray line5 = "31 09 50 4B 5A 20 32 09 09 09 09 09 09 09 09 09 32 09 38 31 30 2C 30 30 09 09 09 31 36 "
                             "32 30 2C 30 30 09 09 31 35 2E 30 39 2E 32 30 32 33 0D 0A";
    QTest::newRow("windows-1250")
        << DocumentEncoding::Windows1250()
        << QList<QByteArray>{line5, "2B 09 70 72 7A 65 77 F3 64 20 31 6D 62 0D 0A",
                             "2B 09 28 54 31 3D 31 33 30 B0 43 29 0D 0A",
                             "09 09 57 61 72 74 6F 9C E6 20 6E 65 74 74 6F 20 62 65 7A 20 56 41 54 20 77 20 50 4C 4E "
                             "09 34 31 34 34 2C 30 30 0D 0A"};
    QTest::newRow("utf-8") << DocumentEncoding::Utf8()
                           << QList<QByteArray>{line5, "2B 09 70 72 7A 65 77 C3 B3 64 20 31 6D 62 0D 0A",
                                                "2B 09 28 54 31 3D 31 33 30 C2 B0 43 29 0D 0A",
                                                "09 09 57 61 72 74 6F C5 9B C4 87 20 6E 65 74 74 6F 20 62 65 7A 20 "
                                                "56 41 54 20 77 20 50 4C 4E 09 34 31 34 34 2C 30 30 0D 0A"};
}

// Runs once per encoding. Each step checks the line's sum and then the window's total, so a wrong
// price is caught at the line that caused it and not only in the final bytes.
void TypicalOrderTest::roadOfTypicalOrderEndsInWorkedExampleBytes()
{
    QFETCH(DocumentEncoding, encoding);
    QFETCH(QList<QByteArray>, hexLines);
    // Has to come before the click on Button1, which writes the document in the encoding set at
    // that time.
    kwaro::SetOrderDocumentEncoding(encoding);
    TForm1 *window = fixture.window;
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QCOMPARE(LineCount, 3);

    TForm2 *first = Panel(1);
    ChooseProduct(first, Pkz2);
    // One press of the Up key raises the quantity from 1 to 2, so the line's 810,00 becomes
    // 1620,00.
    QTest::keyClick(first->SE1, Qt::Key_Up);
    QCOMPARE(first->E1->text(), QStringLiteral("1620,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("1620,00"));

    TForm2 *second = Panel(2);
    ChooseProduct(second, Pkz6);
    ClickItem(second->ChG1, 0);
    ClickItem(second->ChG2, 0);
    QCOMPARE(second->E1->text(), QStringLiteral("2359,00"));
    // The total adds up the lines: 1620,00 + 2359,00 = 3979,00.
    QCOMPARE(window->Edit1->text(), QStringLiteral("3979,00"));

    TForm2 *third = Panel(3);
    ChooseProduct(third, CzujnikPtc);
    ClickItem(third->ChG2, 0);  // "bez przewodu" off
    ClickItem(third->ChG2, 1);  // "1m" on
    QCOMPARE(ItemStates(third->ChG2), QStringLiteral("-X-"));
    QTest::keyClicks(third->Edit1, QStringLiteral("130"));
    // Three pieces come to 165,00, which is 55,00 each, and the total rises from 3979,00 to
    // 4144,00.
    TypeQuantity(third, QStringLiteral("3"));
    QCOMPARE(third->E1->text(), QStringLiteral("165,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("4144,00"));

    // Only the digits are typed; the field's mask supplies the dots between them.
    TypeDeliveryDate(window, QStringLiteral("15092023"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("15.09.2023"));

    QTest::mouseClick(window->Button1, Qt::LeftButton);

    // Checked first, so that a failed write shows its own error text instead of a puzzling
    // difference in bytes.
    QCOMPARE(ErrorText(window), QString());
    const QByteArray written = ReadFile(fixture.documentPath());
    // The comparison by lines comes first for its clearer message; the next one holds the file to
    // the exact bytes as a whole.
    QCOMPARE(Lines(written), Lines(TypicalOrderDocument(encoding)));
    QCOMPARE(written, TypicalOrderDocument(encoding));
    const QList<QByteArray> lines = Lines(written);
    QCOMPARE(lines.at(4) + '\n', QByteArray::fromHex(hexLines.at(0)));
    QCOMPARE(lines.at(9) + '\n', QByteArray::fromHex(hexLines.at(1)));
    QCOMPARE(lines.at(10) + '\n', QByteArray::fromHex(hexLines.at(2)));
    QCOMPARE(lines.at(13) + '\n', QByteArray::fromHex(hexLines.at(3)));

    // The editor gets the document that was just written, once.
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(fixture.documentPath())});
    QVERIFY(fixture.desktop.openings.first().documentOnDisk);

    // Writing the order changes nothing of it.
    QCOMPARE(LineCount, 3);
    QCOMPARE(window->Edit1->text(), QStringLiteral("4144,00"));
    QCOMPARE(third->Edit1->text(), QStringLiteral("130"));
}

// The total field can be edited, and the document prints what stands in it: the typed "5" appears
// as "5", neither rounded out to "5,00" nor replaced by the sum of the lines, which is 0,00.
void TypicalOrderTest::emptyOrderPrintsBlankDateAndTypedTotal()
{
    TForm1 *window = fixture.window;
    TypeOver(window->Edit1, QStringLiteral("5"));
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    // The encoding is the platform's default here, so the expected letters are taken from the
    // current setting and the test holds on every platform.
    const auto letters = LettersOf(kwaro::OrderDocumentEncoding());
    QList<QByteArray> lines = DocumentHeaderLines(letters);
    // No product: nine TABs after the empty name and ",00" for the unit price.
    lines += "1\t" + Tabs(9) + "1\t,00" + Tabs(3) + "0,00" + Tabs(2) + "  .  .    ";
    lines += DocumentEndLines(letters, "5");
    QCOMPARE(Lines(ReadFile(fixture.documentPath())), Lines(WithLineEnds(lines)));
}

// The first document has two lines and the second only one. Comparing the whole file shows that
// nothing of the longer first document is left behind.
void TypicalOrderTest::secondGenerationReplacesTheFirst()
{
    TForm1 *window = fixture.window;
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    ChooseProduct(Panel(1), Pkz2);
    ChooseProduct(Panel(2), KtsbZl);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    // Takes away the last line, so PKZ 2 stays and the total falls back to its 810,00.
    QTest::mouseClick(window->Btn2, Qt::LeftButton);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    const auto letters = LettersOf(kwaro::OrderDocumentEncoding());
    QList<QByteArray> lines = DocumentHeaderLines(letters);
    lines += "1\tPKZ 2" + Tabs(9) + "1\t810,00" + Tabs(3) + "810,00" + Tabs(2) + "  .  .    ";
    lines += DocumentEndLines(letters, "810,00");
    QCOMPARE(Lines(ReadFile(fixture.documentPath())), Lines(WithLineEnds(lines)));
    // Each generation hands the document to the editor, so two clicks give two openings.
    QCOMPARE(fixture.desktop.urls().size(), 2);
}

void TypicalOrderTest::failedWriteIsReportedAndTheOrderStays()
{
    TForm1 *window = fixture.window;
    ChooseProduct(Panel(1), Pkz2);
    // A directory in the document's place can be neither deleted nor written.
    QVERIFY(QDir().mkdir(DocumentName()));

    QTest::mouseClick(window->Button1, Qt::LeftButton);

    // The box must exist before its text is looked at: ErrorText gives an empty string when there
    // is none, which would hide the difference between no report and an empty one.
    QVERIFY(ErrorReport(window));
    QVERIFY2(ErrorText(window).contains(DocumentName()), qPrintable(ErrorText(window)));
    // After a failed write nothing is handed to the editor, and the line with its price is left as
    // it was, so the user can try again.
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
    QCOMPARE(LineCount, 1);
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("810,00"));

    // The window goes on working.
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QCOMPARE(LineCount, 2);
    QVERIFY(Panel(2));
}

QTEST_MAIN(TypicalOrderTest)
#include "TypicalOrderTest.moc"
