// The road of a typical order, from the first click to the bytes on disk: three
// lines composed with the mouse and keyboard, a delivery date, and
// "Generuj zamówienie" writing the document and handing it to the editor.

#include "UiTestSupport.h"

using namespace kwaro::uitest;

namespace {

// Windows-1250 bytes of the letters the document holds beyond ASCII.
const QByteArray oAcute("\xF3");  // ó
const QByteArray sAcute("\x9C");  // ś
const QByteArray cAcute("\xE6");  // ć
const QByteArray degree("\xB0");   // °

QByteArray Tabs(int count) { return QByteArray(count, '\t'); }

QByteArray WithLineEnds(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QList<QByteArray> HeaderLines()
{
    const QByteArray rule(139, '-');
    return {
        rule,
        "Poz.\tKod" + Tabs(9) + "Ilo" + sAcute + cAcute + "\tCena jedn." + Tabs(2) + "Warto" + sAcute +
            cAcute + Tabs(2) + "Termin",
        "\tOpis" + Tabs(9) + "szt.\tnetto (PLN)" + Tabs(2) + "netto (PLN)\tdostawy",
        rule,
    };
}

QList<QByteArray> EndLines(const QByteArray &total)
{
    return {
        "",
        "",
        Tabs(2) + "Warto" + sAcute + cAcute + " netto bez VAT w PLN\t" + total,
        Tabs(2) + QByteArray(38, '='),
    };
}

QByteArray WorkedExampleBytes()
{
    const QByteArray date = "15.09.2023";
    QList<QByteArray> lines = HeaderLines();
    lines += {
        "1\tPKZ 2" + Tabs(9) + "2\t810,00" + Tabs(3) + "1620,00" + Tabs(2) + date,
        "2\tPKZ 6" + Tabs(9) + "1\t1980,00" + Tabs(3) + "2359,00" + Tabs(2) + date,
        "+\tRS-232" + Tabs(10) + "69,00",
        "+\tDMV 6a" + Tabs(10) + "310,00",
        "3\tCzujnik PTC" + Tabs(8) + "3\t55,00" + Tabs(3) + "165,00" + Tabs(2) + date,
        "+\tprzew" + oAcute + "d 1mb",
        "+\t(T1=130" + degree + "C)",
    };
    lines += EndLines("4144,00");
    return WithLineEnds(lines);
}

QList<QByteArray> Lines(const QByteArray &bytes) { return bytes.split('\n'); }

}  // namespace

class TypicalOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void roadOfTypicalOrderEndsInWorkedExampleBytes();
    void emptyOrderPrintsBlankDateAndTypedTotal();
    void secondGenerationReplacesTheFirst();
    void failedWriteIsReportedAndTheOrderStays();

private:
    WindowFixture fixture;
};

void TypicalOrderTest::roadOfTypicalOrderEndsInWorkedExampleBytes()
{
    TForm1 *window = fixture.window;
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QCOMPARE(LineCount, 3);

    TForm2 *first = Panel(1);
    ChooseProduct(first, 0);
    QTest::keyClick(first->SE1, Qt::Key_Up);
    QCOMPARE(first->E1->text(), QStringLiteral("1620,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("1620,00"));

    TForm2 *second = Panel(2);
    ChooseProduct(second, 2);
    ClickItem(second->ChG1, 0);
    ClickItem(second->ChG2, 0);
    QCOMPARE(second->E1->text(), QStringLiteral("2359,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("3979,00"));

    TForm2 *third = Panel(3);
    ChooseProduct(third, 15);
    ClickItem(third->ChG2, 0);  // "bez przewodu" off
    ClickItem(third->ChG2, 1);  // "1m" on
    QCOMPARE(ItemStates(third->ChG2), QStringLiteral("-X-"));
    QTest::keyClicks(third->Edit1, QStringLiteral("130"));
    TypeQuantity(third, QStringLiteral("3"));
    QCOMPARE(third->E1->text(), QStringLiteral("165,00"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("4144,00"));

    TypeDeliveryDate(window, QStringLiteral("15092023"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("15.09.2023"));

    QTest::mouseClick(window->Button1, Qt::LeftButton);

    QCOMPARE(ErrorText(window), QString());
    const QByteArray written = ReadFile(fixture.documentPath());
    QCOMPARE(Lines(written), Lines(WorkedExampleBytes()));
    QCOMPARE(written, WorkedExampleBytes());
    // Four lines as bytes, straight from the order's description.
    const QList<QByteArray> lines = Lines(written);
    QCOMPARE(lines.at(4) + '\n', QByteArray::fromHex("31 09 50 4B 5A 20 32 09 09 09 09 09 09 09 09 09 32 09 38 31 30 2C "
                                                    "30 30 09 09 09 31 36 32 30 2C 30 30 09 09 31 35 2E 30 39 2E 32 "
                                                    "30 32 33 0D 0A"));
    QCOMPARE(lines.at(9) + '\n', QByteArray::fromHex("2B 09 70 72 7A 65 77 F3 64 20 31 6D 62 0D 0A"));
    QCOMPARE(lines.at(10) + '\n', QByteArray::fromHex("2B 09 28 54 31 3D 31 33 30 B0 43 29 0D 0A"));
    QCOMPARE(lines.at(13) + '\n', QByteArray::fromHex("09 09 57 61 72 74 6F 9C E6 20 6E 65 74 74 6F 20 62 65 7A 20 56 "
                                                     "41 54 20 77 20 50 4C 4E 09 34 31 34 34 2C 30 30 0D 0A"));

    // The editor gets the document that was just written, once.
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(fixture.documentPath())});
    QVERIFY(fixture.desktop.openings.first().documentOnDisk);

    // Writing the order changes nothing of it.
    QCOMPARE(LineCount, 3);
    QCOMPARE(window->Edit1->text(), QStringLiteral("4144,00"));
    QCOMPARE(third->Edit1->text(), QStringLiteral("130"));
}

void TypicalOrderTest::emptyOrderPrintsBlankDateAndTypedTotal()
{
    TForm1 *window = fixture.window;
    TypeOver(window->Edit1, QStringLiteral("5"));
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    QList<QByteArray> lines = HeaderLines();
    // No product: nine TABs after the empty name and ",00" for the unit price.
    lines += "1\t" + Tabs(9) + "1\t,00" + Tabs(3) + "0,00" + Tabs(2) + "  .  .    ";
    lines += EndLines("5");
    QCOMPARE(Lines(ReadFile(fixture.documentPath())), Lines(WithLineEnds(lines)));
}

void TypicalOrderTest::secondGenerationReplacesTheFirst()
{
    TForm1 *window = fixture.window;
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    ChooseProduct(Panel(1), 0);
    ChooseProduct(Panel(2), 26);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    QTest::mouseClick(window->Btn2, Qt::LeftButton);
    QTest::mouseClick(window->Button1, Qt::LeftButton);

    QList<QByteArray> lines = HeaderLines();
    lines += "1\tPKZ 2" + Tabs(9) + "1\t810,00" + Tabs(3) + "810,00" + Tabs(2) + "  .  .    ";
    lines += EndLines("810,00");
    QCOMPARE(Lines(ReadFile(fixture.documentPath())), Lines(WithLineEnds(lines)));
    QCOMPARE(fixture.desktop.urls().size(), 2);
}

void TypicalOrderTest::failedWriteIsReportedAndTheOrderStays()
{
    TForm1 *window = fixture.window;
    ChooseProduct(Panel(1), 0);
    // A directory in the document's place can be neither deleted nor written.
    QVERIFY(QDir().mkdir(DocumentName()));

    QTest::mouseClick(window->Button1, Qt::LeftButton);

    QVERIFY(ErrorReport(window));
    QVERIFY2(ErrorText(window).contains(DocumentName()), qPrintable(ErrorText(window)));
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
