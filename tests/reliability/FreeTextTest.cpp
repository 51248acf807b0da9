// The texts the program never checks: thresholds, the delivery date and the
// total typed over by hand. Whatever they hold, the document is written, one
// document line stays one line, UTF-8 keeps every other character as typed
// while Windows-1250 writes one "?" for each it lacks, nothing on screen
// changes by writing it, and the window goes on.

#include "ReliabilitySupport.h"

using namespace kwaro::reliability;

Q_DECLARE_METATYPE(kwaro::DocumentEncoding)

namespace {

// Fields of line 1, "Wiązka PTC-9 (3-progi-9xPTC)", which shows all three.
constexpr int ThreeThresholds = WiazkaPtc9;

const kwaro::DocumentEncoding Utf8 = kwaro::DocumentEncoding::Utf8();
const kwaro::DocumentEncoding Windows1250 = kwaro::DocumentEncoding::Windows1250();

QList<QByteArray> DocumentLines(const QByteArray &document)
{
    QList<QByteArray> lines = document.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

class FreeTextTest : public QObject {
    Q_OBJECT

    WindowFixture fixture;

    TForm2 *line() const { return fixture.window->Line(1); }

    // Writes the document and checks what every document must be: the
    // lines end in CR LF and nowhere else, no end-of-file byte, the order
    // on screen as it was, the editor asked to open it.
    QByteArray generate()
    {
        const QStringList before = ScreenState(fixture.window);
        const int editorStarts = fixture.desktop.editorStarts();
        Click(fixture.window->Button1);
        [&] {
            QCOMPARE(ScreenState(fixture.window), before);
            QCOMPARE(ErrorText(fixture.window), QString());
            QCOMPARE(fixture.desktop.editorStarts(), editorStarts + 1);
        }();
        const QByteArray document = ReadFile(fixture.documentPath());
        [&] {
            QVERIFY(document.endsWith("\r\n"));
            QCOMPARE(document.count('\r'), document.count('\n'));
            QCOMPARE(document.count("\r\n"), document.count('\n'));
            QVERIFY(!document.contains('\x1A'));
        }();
        return document;
    }

private slots:
    void init()
    {
        fixture.setUp();
        ChooseProduct(line(), ThreeThresholds);
        QCOMPARE(line()->E1->text(), QStringLiteral("490,00"));
    }
    void cleanup()
    {
        fixture.tearDown();
        kwaro::SetOrderDocumentEncoding(kwaro::DocumentEncoding::PlatformDefault());
    }

    void thresholdTexts_data()
    {
        QTest::addColumn<kwaro::DocumentEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QByteArray>("printed");

        const auto row = [](const char *name, const QString &text, bool pasted, const QByteArray &utf8,
                            const QByteArray &windows1250) {
            QTest::addRow("%s, utf-8", name) << Utf8 << text << pasted << utf8;
            QTest::addRow("%s, windows-1250", name) << Windows1250 << text << pasted << windows1250;
        };
        row("1,000 characters typed", QString(1000, QLatin1Char('7')), false, QByteArray(1000, '7'),
            QByteArray(1000, '7'));
        row("10,000 characters pasted", QString(10000, QLatin1Char('7')), true, QByteArray(10000, '7'),
            QByteArray(10000, '7'));
        row("Polish letters and degree", QStringLiteral("ąćęłńóśźż°"), false, "ąćęłńóśźż°",
            "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xB0");
        row("emoji", QStringLiteral("\U0001F321\uFE0F 80 \U0001F525"), false, "\U0001F321\uFE0F 80 \U0001F525",
            "?? 80 ?");
        row("right-to-left", QStringLiteral("\u05D7\u05DD 80 \u0661\u0662"), false, "\u05D7\u05DD 80 \u0661\u0662",
            "?? 80 ??");
        row("right-to-left override pasted", QStringLiteral("\u202E08 \u202C"), true, "\u202E08 \u202C", "?08 ?");
        row("control characters pasted", QStringLiteral("1\u0001\u001A\u007F\t2"), true, "1\x01?\x7F\t2",
            "1\x01?\x7F\t2");
        row("line breaks pasted", QStringLiteral("13\r\n0\n\r5"), true, "13??0??5", "13??0??5");
        row("line and paragraph separators pasted", QStringLiteral("1\u20282\u20293\u00854"), true, "1?2?3?4",
            "1?2?3?4");
    }

    // Each threshold field in turn holds the text; the threshold line prints
    // it in its place, and the document has its usual 10 lines.
    void thresholdTexts()
    {
        QFETCH(kwaro::DocumentEncoding, encoding);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QByteArray, printed);
        kwaro::SetOrderDocumentEncoding(encoding);
        const QByteArray degree = kwaro::testsupport::LettersOf(encoding).degree;
        QLineEdit *fields[] = {line()->Edit1, line()->Edit2, line()->Edit3};

        for (int field = 0; field < 3; ++field) {
            for (QLineEdit *edit : fields)
                edit->clear();
            if (pasted)
                PasteOver(fields[field], text);
            else
                TypeOver(fields[field], text);
            QCOMPARE(fields[field]->text(), text);

            const QByteArray document = generate();
            if (QTest::currentTestFailed())
                return;
            QByteArray expected[3];
            expected[field] = printed;
            const QByteArray thresholdLine = "+\t(T1=" + expected[0] + degree + "C ;T2=" + expected[1] + degree +
                                             "C ;T3=" + expected[2] + degree + "C)\r";
            const QList<QByteArray> lines = DocumentLines(document);
            QCOMPARE(lines.size(), 10);
            QCOMPARE(lines[5], thresholdLine);
            QCOMPARE(line()->E1->text(), QStringLiteral("490,00"));
        }
        CheckStillWorks(fixture.window);
    }

    // Half a date is printed as the field shows it, blanks for the empty
    // places, on every main line.
    void halfFilledDate()
    {
        TForm1 *window = fixture.window;
        Click(window->Btn1);
        ChooseProduct(window->Line(2), Pkz2);
        QTest::keyClick(window->MaskEdit1, Qt::Key_Home);
        QTest::keyClicks(window->MaskEdit1, QStringLiteral("150"));
        QCOMPARE(window->DeliveryDateText(), QStringLiteral("15.0 .    "));

        const QList<QByteArray> lines = DocumentLines(generate());

        QCOMPARE(lines.size(), 11);
        QVERIFY(lines[4].startsWith("1\tWi" + kwaro::testsupport::LettersOf(kwaro::OrderDocumentEncoding()).aOgonek +
                                    "zka PTC-9"));
        QVERIFY(lines[4].endsWith("\t490,00\t\t15.0 .    \r"));
        QVERIFY(lines[6].startsWith("2\tPKZ 2\t"));
        QVERIFY(lines[6].endsWith("\t810,00\t\t15.0 .    \r"));
        CheckStillWorks(window);
    }

    void totalTypedOverByHand_data()
    {
        QTest::addColumn<kwaro::DocumentEncoding>("encoding");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QByteArray>("printed");

        QTest::newRow("a number") << Windows1250 << QStringLiteral("5") << false << QByteArray("5");
        QTest::newRow("letters and an emoji, windows-1250")
            << Windows1250 << QStringLiteral("abc \U0001F600") << false << QByteArray("abc ?");
        QTest::newRow("letters and an emoji, utf-8")
            << Utf8 << QStringLiteral("abc \U0001F600") << false << QByteArray("abc \U0001F600");
        QTest::newRow("nothing") << Utf8 << QString() << false << QByteArray();
        QTest::newRow("line breaks pasted, windows-1250")
            << Windows1250 << QStringLiteral("12\r\n34,00") << true << QByteArray("12??34,00");
        QTest::newRow("line breaks pasted, utf-8")
            << Utf8 << QStringLiteral("12\r\n34,00") << true << QByteArray("12??34,00");
    }

    // The document prints the field as it stands; the next change of a
    // price writes the real total again.
    void totalTypedOverByHand()
    {
        QFETCH(kwaro::DocumentEncoding, encoding);
        kwaro::SetOrderDocumentEncoding(encoding);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QByteArray, printed);
        TForm1 *window = fixture.window;
        if (pasted)
            PasteOver(window->Edit1, typed);
        else
            TypeOver(window->Edit1, typed);
        if (typed.isEmpty())
            QTest::keyClick(window->Edit1, Qt::Key_Backspace);
        QCOMPARE(window->Edit1->text(), typed);

        const QList<QByteArray> lines = DocumentLines(generate());

        QCOMPARE(lines.value(lines.size() - 2), TotalLine(printed) + "\r");
        QCOMPARE(window->Edit1->text(), typed);
        TypeOver(line()->SE1, QStringLiteral("2"));
        QCOMPARE(window->Edit1->text(), QStringLiteral("980,00"));
        CheckStillWorks(window);
    }
};

QTEST_MAIN(FreeTextTest)
#include "FreeTextTest.moc"
