// Whatever is typed or pasted into a quantity box, the price beside it is the
// price of the text the box shows while the user types ("0" gives "0,00", an
// emptied box keeps the price and reports the text), and the price of the
// quantity the box holds once the user leaves it; the one error box never
// takes the keyboard from the box; the other line and the total stay right,
// and the window goes on working. Blanks are ignored as letters are.

#include "ReliabilitySupport.h"

using namespace kwaro::reliability;

namespace {

// Steps of one row: text to type key by key, "<clear>" to select all and
// delete it, "<paste>" to paste the next step over the box's text.
constexpr char Clear[] = "<clear>";
constexpr char Paste[] = "<paste>";

}  // namespace

class QuantityTypingTest : public QObject {
    Q_OBJECT

    WindowFixture fixture;

private slots:
    void init()
    {
        fixture.setUp();
        TForm1 *window = fixture.window;
        Click(window->Btn1);
        ChooseProduct(window->Line(1), Pkz2);  // "PKZ 2", 810
        TypeOver(window->Line(1)->SE1, QStringLiteral("3"));
        ChooseProduct(window->Line(2), Pkz12);  // "PKZ 12", 798
        QCOMPARE(window->Line(1)->E1->text(), QStringLiteral("2430,00"));
        QCOMPARE(window->Edit1->text(), QStringLiteral("3228,00"));
        window->Line(1)->SE1->setFocus();
    }
    void cleanup() { fixture.tearDown(); }

    void priceFollowsTheQuantityTheBoxHolds_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("finalQuantity");
        QTest::addColumn<int>("leaveKey");  // Enter, or Tab to the next control

        const QString clear = QLatin1String(Clear);
        const QString paste = QLatin1String(Paste);
        QTest::newRow("emptied") << QStringList{clear} << 3 << int(Qt::Key_Return);
        QTest::newRow("emptied, then a new number") << QStringList{clear, "5"} << 5 << int(Qt::Key_Return);
        QTest::newRow("emptied again and again")
            << QStringList{clear, "5", clear, "6", clear} << 6 << int(Qt::Key_Return);
        QTest::newRow("letters") << QStringList{"abc"} << 3 << int(Qt::Key_Return);
        QTest::newRow("0") << QStringList{"0"} << 3 << int(Qt::Key_Return);
        QTest::newRow("101") << QStringList{"101"} << 10 << int(Qt::Key_Return);
        QTest::newRow("-1") << QStringList{"-1"} << 1 << int(Qt::Key_Return);
        QTest::newRow("1,5") << QStringList{"1,5"} << 15 << int(Qt::Key_Return);
        QTest::newRow("leading zeros") << QStringList{"007"} << 7 << int(Qt::Key_Return);
        QTest::newRow("20 digits") << QStringList{"99999999999999999999"} << 99 << int(Qt::Key_Return);
        QTest::newRow("pasted 30 digits")
            << QStringList{paste, "123456789012345678901234567890"} << 3 << int(Qt::Key_Return);
        QTest::newRow("pasted with blanks") << QStringList{paste, " 7 "} << 7 << int(Qt::Key_Return);
        QTest::newRow("pasted with a plus") << QStringList{paste, "+5"} << 5 << int(Qt::Key_Return);
        QTest::newRow("pasted with a line break") << QStringList{paste, "5\n"} << 5 << int(Qt::Key_Return);
        QTest::newRow("pasted with a group separator") << QStringList{paste, "1\u00A00"} << 3 << int(Qt::Key_Return);
        QTest::newRow("pasted Arabic-Indic digit") << QStringList{paste, "\u0663"} << 3 << int(Qt::Key_Return);
        QTest::newRow("pasted fraction") << QStringList{paste, "1,5"} << 3 << int(Qt::Key_Return);
        QTest::newRow("emptied, left by Tab") << QStringList{clear} << 3 << int(Qt::Key_Tab);
        QTest::newRow("0, left by Tab") << QStringList{"0"} << 3 << int(Qt::Key_Tab);
        QTest::newRow("101, left by Tab") << QStringList{"101"} << 10 << int(Qt::Key_Tab);
        QTest::newRow("leading zeros, left by Tab") << QStringList{"007"} << 7 << int(Qt::Key_Tab);
    }

    void priceFollowsTheQuantityTheBoxHolds()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, finalQuantity);
        QFETCH(int, leaveKey);
        TForm1 *window = fixture.window;
        TForm2 *line = window->Line(1);
        const QStringList otherLine = ScreenState(window).mid(3, 2);

        const auto checkPriceAndNoFlood = [&](const QString &after) {
            QVERIFY2(line->E1->text() == ExpectedPrice(line, line->SE1->text()),
                     qPrintable(QStringLiteral("after %1: box '%2' (%3), price %4")
                                    .arg(after, line->SE1->text())
                                    .arg(line->SE1->value())
                                    .arg(line->E1->text())));
            QVERIFY(ErrorBoxesShown() <= 1);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line->SE1));
        };
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] == QLatin1String(Clear)) {
                QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(line->SE1, Qt::Key_Backspace);
                checkPriceAndNoFlood(QStringLiteral("clearing"));
            } else if (steps[i] == QLatin1String(Paste)) {
                PasteOver(line->SE1, steps[++i]);
                checkPriceAndNoFlood(QStringLiteral("pasting"));
            } else {
                QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
                for (const QChar c : steps[i]) {
                    QTest::keyClicks(line->SE1, QString(c));
                    checkPriceAndNoFlood(QStringLiteral("key '%1'").arg(c));
                }
            }
            if (QTest::currentTestFailed())
                return;
        }
        QTest::keyClick(line->SE1, Qt::Key(leaveKey));

        QCOMPARE(line->SE1->value(), finalQuantity);
        QVERIFY(ErrorBoxesShown() <= 1);
        QCOMPARE(line->SE1->text(), QString::number(finalQuantity));
        QCOMPARE(line->E1->text(), ExpectedPrice(line));
        QCOMPARE(ScreenState(window).mid(3, 2), otherLine);
        QCOMPARE(window->Edit1->text(), SumOfPrices(window));
        QCOMPARE(LineCount, 2);
        CheckStillWorks(window);
    }

    // A blank, typed or pasted, is ignored as a letter is: Space over the
    // selected quantity keeps it and reports nothing. Only clearing the box
    // on purpose empties it, and that is still reported.
    void blanksAreIgnored_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("error");

        const QString clear = QLatin1String(Clear);
        const QString paste = QLatin1String(Paste);
        const QString emptied = QStringLiteral("\"\" is an invalid float");
        QTest::newRow("Space over the selected quantity") << QStringList{" "} << "3" << "2430,00" << "";
        QTest::newRow("\" 12 \" typed") << QStringList{" 12 "} << "12" << "9720,00" << "";
        QTest::newRow("\"1 2\" pasted") << QStringList{paste, "1 2"} << "12" << "9720,00" << "";
        QTest::newRow("blanks alone pasted") << QStringList{paste, "   "} << "3" << "2430,00" << "";
        QTest::newRow("cleared, then Space") << QStringList{clear, " "} << "" << "2430,00" << emptied;
        QTest::newRow("cleared, then \" 5\"") << QStringList{clear, " 5"} << "5" << "4050,00" << "";
    }

    void blanksAreIgnored()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, boxText);
        QFETCH(QString, price);
        QFETCH(QString, error);
        TForm1 *window = fixture.window;
        TForm2 *line = window->Line(1);

        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] == QLatin1String(Clear)) {
                QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(line->SE1, Qt::Key_Backspace);
            } else if (steps[i] == QLatin1String(Paste)) {
                PasteOver(line->SE1, steps[++i]);
            } else {
                // Typed over the selection only when the box holds a number.
                if (!line->SE1->text().isEmpty())
                    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(line->SE1, steps[i]);
            }
        }

        QCOMPARE(line->SE1->text(), boxText);
        QCOMPARE(line->E1->text(), price);
        QCOMPARE(ErrorText(window), error);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(line->SE1));
        QCOMPARE(window->Edit1->text(), SumOfPrices(window));
    }

    // A click on "Generuj zamówienie" takes the focus from a box that holds
    // a number it does not accept; the box falls back to its quantity before
    // the order is read, so the document never pairs one quantity with the
    // price of another.
    void generationWhileTheBoxHoldsARejectedNumber()
    {
        TForm1 *window = fixture.window;
        TForm2 *line = window->Line(1);
        TypeOver(line->SE1, QStringLiteral("0"));
        QCOMPARE(line->SE1->text(), QStringLiteral("0"));

        Click(window->Button1);

        QCOMPARE(line->SE1->text(), QStringLiteral("3"));
        QCOMPARE(line->E1->text(), QStringLiteral("2430,00"));
        const QByteArray document = ReadFile(fixture.documentPath());
        QVERIFY(document.contains("1\tPKZ 2\t\t\t\t\t\t\t\t\t3\t810,00\t\t\t2430,00\t\t"));
        QVERIFY(document.contains(TotalLine("3228,00") + "\r\n"));
        QCOMPARE(fixture.desktop.editorStarts(), 1);
    }
};

QTEST_MAIN(QuantityTypingTest)
#include "QuantityTypingTest.moc"
