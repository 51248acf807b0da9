// One order line in the window: a product choice rebuilds the options from
// scratch, ticks follow the option rules, the quantity prices the line, and
// threshold texts survive a change of product.

#include "UiTestSupport.h"


#include <QLabel>

using namespace kwaro::uitest;

// Drives one order line as a user would, by product choice, option clicks, typing and arrow keys,
// and reads back what its widgets show. Choosing a product rebuilds both option groups and the
// price, option clicks and quantity changes then reprice the line, and the window's total follows.
// Data tables hold the expected state after a choice or a series of clicks, and item states are
// written as one character each: X ticked, o free, - disabled. Threshold texts and the quantity
// outlive a change of product, while ticks do not.
class LinePanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    // Runs before each data row too, so each row starts from its own setUp() with a single line in
    // the window.
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void controlsAreFoundByTheirNames();
    void newLineIsEmpty_data();
    void newLineIsEmpty();
    void selectorListsTheCatalogue();
    void choosingByKeyboardSetsTheProductUp();
    void optionSetUp_data();
    void optionSetUp();
    void rechoosingTheSameProductBuildsItAfresh();
    void thresholdTextsAreKeptAcrossProducts();
    void optionClicks_data();
    void optionClicks();
    void markersStandBesideTheirRows_data();
    void markersStandBesideTheirRows();
    void quantityPricesTheLine();
    void quantityWithoutProductLeavesZero();
    void clearedQuantityIsReportedAndKeepsThePrice();
    void linesKeepTheirOwnValues();
    void labelsAreMaroon();

private:
    WindowFixture fixture;
};

void LinePanelTest::controlsAreFoundByTheirNames()
{
    TForm2 *line = Panel(1);
    QVERIFY(line);
    // Comparing the found child with the member shows that the object name leads to the very
    // widget the code uses, not just to one of the same type.
    QCOMPARE(line->findChild<QComboBox *>(QStringLiteral("CB1")), line->CB1);
    QCOMPARE(line->findChild<QSpinBox *>(QStringLiteral("SE1")), line->SE1);
    QCOMPARE(line->findChild<QGroupBox *>(QStringLiteral("Opcje")), line->Opcje);
    // Here only the presence of a child with this name and type is checked, and the name is
    // printed when it is missing.
    for (const char *name : {"ChG1", "ChG2"})
        QVERIFY2(line->findChild<QGroupBox *>(QLatin1String(name)), name);
    for (const char *name : {"Edit1", "Edit2", "Edit3", "E1"})
        QVERIFY2(line->findChild<QLineEdit *>(QLatin1String(name)), name);
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
        QVERIFY2(line->findChild<QLabel *>(QLatin1String(name)), name);
}

void LinePanelTest::newLineIsEmpty_data()
{
    QTest::addColumn<int>("added");  // lines added by "+" before looking
    QTest::addColumn<bool>("usedAndRemoved");  // the last one was edited, removed and added again

    QTest::newRow("first line at start") << 0 << false;
    QTest::newRow("line added by +") << 1 << false;
    QTest::newRow("line added again after -") << 1 << true;
}

void LinePanelTest::newLineIsEmpty()
{
    QFETCH(int, added);
    QFETCH(bool, usedAndRemoved);

    for (int k = 0; k < added; ++k)
        QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    if (usedAndRemoved) {
        // A line that goes away must not come back with its state.
        TForm2 *used = Panel(LineCount);
        // This product shows all three threshold fields, so the line gets a choice, a text and a
        // changed quantity to forget.
        ChooseProduct(used, WiazkaPtc9);
        QTest::keyClicks(used->Edit1, QStringLiteral("80"));
        QTest::keyClick(used->SE1, Qt::Key_Up);
        QTest::mouseClick(fixture.window->Btn2, Qt::LeftButton);
        QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    }
    // The window starts with one line, so one added line makes number 2. Removing and adding again
    // leaves the count as it was.
    const int lineNumber = added + 1;
    QCOMPARE(LineCount, lineNumber);

    TForm2 *line = Panel(lineNumber);
    QVERIFY(line);
    // -1 is the combo box's index for no choice, which is different from the first product at
    // index 0.
    QCOMPARE(line->CB1->currentIndex(), -1);
    QCOMPARE(line->CB1->currentText(), QString());
    QCOMPARE(line->CB1->count(), 33);
    QVERIFY(!line->CB1->isEditable());
    QCOMPARE(line->SE1->value(), 1);
    QCOMPARE(line->SE1->minimum(), 1);
    QCOMPARE(line->SE1->maximum(), 100);
    QCOMPARE(line->E1->text(), QStringLiteral("0,00"));
    QVERIFY(line->E1->isReadOnly());
    QCOMPARE(line->Opcje->title(), QStringLiteral("Opcje dodatkowe"));
    QCOMPARE(line->ChG1->title(), QStringLiteral("Rodzaj wyjścia"));
    QCOMPARE(line->ChG2->title(), QStringLiteral("Wyświetlacz"));
    QVERIFY(!Shown(line->ChG1));
    QVERIFY(!Shown(line->ChG2));
    // The groups must be empty as well as hidden, otherwise old items would reappear with the next
    // product that shows the group.
    QCOMPARE(Items(line->ChG1).size(), 0);
    QCOMPARE(Items(line->ChG2).size(), 0);
    for (QLineEdit *edit : {line->Edit1, line->Edit2, line->Edit3}) {
        QVERIFY2(!Shown(edit), qPrintable(edit->objectName()));
        QCOMPARE(edit->text(), QString());
    }
    for (QLabel *label : {line->Label1, line->Label2, line->Label3, line->Label4, line->Label5, line->Label6})
        QVERIFY2(!Shown(label), qPrintable(label->objectName()));
}

void LinePanelTest::selectorListsTheCatalogue()
{
    const QComboBox *selector = Panel(1)->CB1;
    QCOMPARE(selector->count(), 33);
    // The product constants serve directly as positions in the selector, so their order and the
    // order of the catalogue have to agree.
    QCOMPARE(selector->itemText(Pkz2), QStringLiteral("PKZ 2"));
    QCOMPARE(selector->itemText(Pkz12W), QStringLiteral("PKZ 12W (z wyświetlaczem)"));
    QCOMPARE(selector->itemText(CzujnikPtc), QStringLiteral("Czujnik PTC"));
    // The blank at the end belongs to the text.
    QCOMPARE(selector->itemText(Pt100_6kV_2p), QStringLiteral("Czujnik Pt100 dwuprzewodowy 6kV "));
    QCOMPARE(selector->itemText(Eln12DoPokrywy), QStringLiteral("Wskaźnik pomocniczy ELN12 (do montażu w pokrywie)"));
}

void LinePanelTest::choosingByKeyboardSetsTheProductUp()
{
    TForm2 *line = Panel(1);
    // With nothing chosen, the first Down lands on the first entry. Two more presses pass through
    // one product on the way to PKZ 6, so the options are set up for each step.
    QTest::keyClick(line->CB1, Qt::Key_Down);
    QCOMPARE(line->CB1->currentIndex(), Pkz2);
    QCOMPARE(line->E1->text(), QStringLiteral("810,00"));

    QTest::keyClick(line->CB1, Qt::Key_Down);
    QTest::keyClick(line->CB1, Qt::Key_Down);
    QCOMPARE(line->CB1->currentIndex(), Pkz6);
    QVERIFY(Shown(line->ChG1));
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(ItemTexts(line->ChG1), (QStringList{QStringLiteral("RS-232"), QStringLiteral("4-20mA")}));
    QCOMPARE(line->E1->text(), QStringLiteral("1980,00"));
}

namespace {

// What an option group shows: caption (empty: the group is hidden), item
// texts, and their states as ItemStates() writes them.
struct ShownGroup {
    QString caption;
    QStringList items;
    QString states;
};

// One product chosen, perhaps after another, and everything its line shows
// then. Fields left out are a product without groups, thresholds or markers.
struct OptionSetUpRow {
    const char *name;
    // The default leaves the line as it was at the start, so the row tests a first choice.
    int previous = kwaro::NoProduct;  // chosen first
    int product = kwaro::NoProduct;
    QString optionsCaption = QStringLiteral("Opcje dodatkowe");
    ShownGroup first;
    ShownGroup second;
    // A count, not a mask: 2 means the first two fields and labels are shown and the third is
    // hidden.
    int thresholds = 0;
    QString markers = QStringLiteral("000");  // top, middle, bottom: 1 shown
    QString price;                            // at quantity 1
};

// The group shows exactly what the row expects, hidden with no items when the
// row expects no caption.
void CompareGroup(const QGroupBox *group, const ShownGroup &expected)
{
    // A failing QCOMPARE returns only from this helper, so the caller has to ask
    // currentTestFailed() before going on.
    QCOMPARE(Shown(group), !expected.caption.isEmpty());
    if (!expected.caption.isEmpty())
        QCOMPARE(group->title(), expected.caption);
    // Checked for a hidden group as well: leftover items of the previous product fail here even
    // though nobody could see them.
    QCOMPARE(ItemTexts(group), expected.items);
    QCOMPARE(ItemStates(group), expected.states);
}

}  // namespace

// Needed so that the row can travel through the test table as a column. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(OptionSetUpRow)

void LinePanelTest::optionSetUp_data()
{
    const QString thresholds = QStringLiteral("Progi temperatur");
    const QString output = QStringLiteral("Rodzaj wyjścia");
    const QString display = QStringLiteral("Wyświetlacz");
    const QString cable = QStringLiteral("Długość przewodu");
    const QStringList twoLengths{QStringLiteral("2m"), QStringLiteral("3m")};
    // Shared by the sensors with two cable lengths: 2m comes ticked at once and 3m is disabled
    // until that tick is taken away.
    const ShownGroup twoLengthsFirstTicked{cable, twoLengths, QStringLiteral("X-")};

    // Designated initializers have to follow the order of the fields in the struct. Fields left
    // out take their defaults, so a row names only what differs from a plain product.
    const OptionSetUpRow rows[] = {
        {.name = "PKZ 2 after PKZ 24: nothing left of the options", .previous = Pkz24, .product = Pkz2,
         .price = "810,00"},
        {.name = "PKZ 6 after PKZ 18: captions back to the usual", .previous = Pkz18, .product = Pkz6,
         .first = {output, {"RS-232", "4-20mA"}, "oo"}, .second = {display, {"DMV 6a"}, "o"}, .price = "1980,00"},
        {.name = "PKZ 12W: three outputs priced on request", .product = Pkz12W,
         .first = {output, {"RS-485", "4-20mA (LSPT-01,JMP)", "4-20mA (TCD-2,Czaki)"}, "ooo"}, .markers = "111",
         .price = "930,00"},
        {.name = "PKZ 12WD after PKZ 12W: only the middle marker", .previous = Pkz12W, .product = Pkz12WD,
         .first = {output, {"4-20mA (JMP)"}, "o"}, .markers = "010", .price = "1070,00"},
        {.name = "PKZ 18 after Czujnik PTC: first supply ticked, the others disabled", .previous = CzujnikPtc,
         .product = Pkz18,
         .first = {QStringLiteral("Rodzaj zasilania"),
                   {"100-240VAC,150-320VDC)", "DC (18-36VDC)", "E (bez zasilacza, 12VDC)"},
                   "X--"},
         .second = {display, {"DMV 6b"}, "o"}, .price = "788,00"},
        {.name = "PKZ 24 after Pt100 2p: display, not cable length", .previous = Pt100_2p, .product = Pkz24,
         .first = {output, {"Ethernet", "RS-232", "RS-485", "4-20mA"}, "oooo"}, .second = {display, {"DMV 24"}, "o"},
         .price = "1870,00"},
        {.name = "Czujnik PTC after Pt100 3p: threshold and cable length", .previous = Pt100_3p,
         .product = CzujnikPtc, .optionsCaption = thresholds,
         .second = {cable, {"bez przewodu", "1m", "2m"}, "X--"}, .thresholds = 1, .price = "39,00"},
        {.name = "Wiązka PTC Standard after Wiązka PTC-9: two thresholds", .previous = WiazkaPtc9,
         .product = WiazkaPtcStandard, .optionsCaption = thresholds, .thresholds = 2, .price = "369,00"},
        {.name = "Wiązka PTC-9: three thresholds", .product = WiazkaPtc9, .optionsCaption = thresholds,
         .thresholds = 3, .price = "490,00"},
        {.name = "Pt100 2p after Czujnik PTC: no thresholds left", .previous = CzujnikPtc, .product = Pt100_2p,
         .second = twoLengthsFirstTicked, .price = "115,00"},
        {.name = "Pt100 3p after PKZ 24: four lengths", .previous = Pkz24, .product = Pt100_3p,
         .second = {cable, {"2m", "3m", "4m", "5m"}, "X---"}, .price = "149,00"},
        {.name = "Pt100 4p", .product = Pt100_4p, .second = twoLengthsFirstTicked, .price = "155,00"},
        {.name = "Wiązka PTC+Pt100 after PKZ 12W: markers gone", .previous = Pkz12W, .product = WiazkaPtcPt100,
         .optionsCaption = thresholds, .thresholds = 2, .price = "460,00"},
        {.name = "Pt100 6kV 2p", .product = Pt100_6kV_2p, .second = twoLengthsFirstTicked, .price = "155,00"},
        {.name = "Pt100 6kV 3p", .product = Pt100_6kV_3p, .second = twoLengthsFirstTicked, .price = "159,00"},
        {.name = "Pt100 30kV 2p", .product = Pt100_30kV_2p, .second = twoLengthsFirstTicked, .price = "439,00"},
        {.name = "Pt100 30kV 3p", .product = Pt100_30kV_3p, .second = twoLengthsFirstTicked, .price = "469,00"},
        {.name = "KTSB-ZL after Czujnik PTC: a threshold and no group", .previous = CzujnikPtc, .product = KtsbZl,
         .optionsCaption = thresholds, .thresholds = 1, .price = "279,00"},
        {.name = "Tester after Wiązka PTC-9", .previous = WiazkaPtc9, .product = TesterPkz12, .price = "935,00"},
        {.name = "ELN12 for a cover after PKZ 12W", .previous = Pkz12W, .product = Eln12DoPokrywy,
         .price = "249,00"},
    };

    QTest::addColumn<OptionSetUpRow>("row");
    for (const OptionSetUpRow &row : rows)
        QTest::newRow(row.name) << row;
}

void LinePanelTest::optionSetUp()
{
    QFETCH(OptionSetUpRow, row);

    TForm2 *line = Panel(1);
    // The earlier product leaves its items, title, thresholds or markers behind, and the second
    // choice has to clear them.
    if (row.previous != kwaro::NoProduct)
        ChooseProduct(line, row.previous);
    ChooseProduct(line, row.product);

    QCOMPARE(line->CB1->currentIndex(), row.product);
    QCOMPARE(line->Opcje->title(), row.optionsCaption);

    CompareGroup(line->ChG1, row.first);
    // Stops the row at the first wrong group, so later mismatches do not bury the cause.
    if (QTest::currentTestFailed())
        return;
    CompareGroup(line->ChG2, row.second);
    if (QTest::currentTestFailed())
        return;

    const QLineEdit *edits[] = {line->Edit1, line->Edit2, line->Edit3};
    const QLabel *labels[] = {line->Label1, line->Label2, line->Label3};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(Shown(edits[k]), k < row.thresholds);
        QCOMPARE(Shown(labels[k]), k < row.thresholds);
        // The text is compared for hidden labels too. The number counts from 1, so position 2
        // reads "Temp. 3 [°C]".
        QCOMPARE(labels[k]->text(), QStringLiteral("Temp. %1 [°C]").arg(k + 1));
    }

    const QLabel *markerLabels[] = {line->Label4, line->Label5, line->Label6};
    for (int k = 0; k < 3; ++k) {
        // The characters stand for Label4, Label5 and Label6 in turn, so "010" means that only
        // Label5 is shown.
        QCOMPARE(Shown(markerLabels[k]), row.markers.at(k) == QLatin1Char('1'));
        QCOMPARE(markerLabels[k]->text(), QStringLiteral("Cena na zapytanie"));
    }

    // The price already includes whatever the choice ticked by itself, at quantity 1.
    QCOMPARE(line->E1->text(), row.price);
}

void LinePanelTest::rechoosingTheSameProductBuildsItAfresh()
{
    TForm2 *line = Panel(1);
    ChooseProduct(line, Pkz18);
    // The first supply comes ticked and disables the others, so it has to be unticked before the
    // third can be chosen.
    ClickItem(line->ChG1, 0);
    ClickItem(line->ChG1, 2);
    ClickItem(line->ChG2, 0);
    QCOMPARE(ItemStates(line->ChG1), QStringLiteral("--X"));
    // The third supply brings the price to 740,00 and the display adds 310,00, which gives
    // 1050,00.
    QCOMPARE(line->E1->text(), QStringLiteral("1050,00"));

    // The index does not change here, yet the choice must still reset the line.
    ChooseProduct(line, Pkz18);
    // Three items and one, not six and two: the old ones have to be gone before the new ones are
    // made.
    QCOMPARE(Items(line->ChG1).size(), 3);
    QCOMPARE(Items(line->ChG2).size(), 1);
    QCOMPARE(ItemStates(line->ChG1), QStringLiteral("X--"));
    QCOMPARE(ItemStates(line->ChG2), QStringLiteral("o"));
    QCOMPARE(line->E1->text(), QStringLiteral("788,00"));

    // Items made afresh still answer to clicks, once each.
    ClickItem(line->ChG2, 0);
    QCOMPARE(ItemStates(line->ChG2), QStringLiteral("X"));
    // The display adds its 310,00 once, 788,00 + 310,00. An item connected twice would be toggled
    // or priced twice.
    QCOMPARE(line->E1->text(), QStringLiteral("1098,00"));
}

void LinePanelTest::thresholdTextsAreKeptAcrossProducts()
{
    TForm2 *line = Panel(1);
    ChooseProduct(line, WiazkaPtc9);
    QTest::keyClicks(line->Edit1, QStringLiteral("80"));
    QTest::keyClicks(line->Edit2, QStringLiteral("90"));
    // The blanks are typed on purpose: the text has to come back as it was entered, not trimmed or
    // read as a number.
    QTest::keyClicks(line->Edit3, QStringLiteral("1 0 0"));
    // Thresholds are not priced.
    QCOMPARE(line->E1->text(), QStringLiteral("490,00"));
    QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("490,00"));

    // With two thresholds the third field is hidden but keeps its text, which the last step of
    // this test reads back.
    ChooseProduct(line, WiazkaPtcStandard);
    QVERIFY(Shown(line->Edit1));
    QVERIFY(Shown(line->Edit2));
    QVERIFY(!Shown(line->Edit3));
    QVERIFY(!Shown(line->Label3));
    QCOMPARE(line->Edit1->text(), QStringLiteral("80"));
    QCOMPARE(line->Edit2->text(), QStringLiteral("90"));

    // A product without thresholds in between shows that the texts survive even when all three
    // fields are out of use.
    ChooseProduct(line, Pkz2);
    QVERIFY(!Shown(line->Edit1));

    ChooseProduct(line, WiazkaPtc9);
    QCOMPARE(line->Edit1->text(), QStringLiteral("80"));
    QCOMPARE(line->Edit2->text(), QStringLiteral("90"));
    QCOMPARE(line->Edit3->text(), QStringLiteral("1 0 0"));
    QVERIFY(Shown(line->Edit3));
}

void LinePanelTest::optionClicks_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("group");  // 1 or 2
    // Positions count from 0 and are clicked in order. A position given twice is ticked and then
    // unticked again, unless it came ticked, in which case the order is reversed.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("states");       // of the clicked group
    QTest::addColumn<QString>("otherStates");  // of the other group
    QTest::addColumn<QString>("price");

    // Without any supply the price stays at 788,00, the same as with the first supply ticked.
    QTest::newRow("PKZ 18: unticking the supply frees all three")
        << Pkz18 << 1 << QList<int>{0} << "ooo" << "o" << "788,00";
    QTest::newRow("PKZ 18: the third supply alone") << Pkz18 << 1 << QList<int>{0, 2} << "--X" << "o" << "740,00";
    // RS-232 adds 69,00 to 1980,00, and the row below adds 140,00 for 4-20mA. Either output
    // disables the other.
    QTest::newRow("PKZ 6: RS-232 disables 4-20mA") << Pkz6 << 1 << QList<int>{0} << "X-" << "o" << "2049,00";
    QTest::newRow("PKZ 6: 4-20mA disables RS-232") << Pkz6 << 1 << QList<int>{1} << "-X" << "o" << "2120,00";
    QTest::newRow("PKZ 6: unticking frees both") << Pkz6 << 1 << QList<int>{0, 0} << "oo" << "o" << "1980,00";
    QTest::newRow("PKZ 6: the display leaves the outputs alone")
        << Pkz6 << 2 << QList<int>{0} << "X" << "oo" << "2290,00";
    // Ethernet disables the other three outputs and adds 330,00 to 1870,00.
    QTest::newRow("PKZ 24: Ethernet stands alone") << Pkz24 << 1 << QList<int>{0} << "X---" << "o" << "2200,00";
    // RS-232 disables Ethernet and RS-485 but not 4-20mA, so the pair can be combined. Each of the
    // two adds 99,00: 1969,00 for one, 2068,00 for both.
    QTest::newRow("PKZ 24: RS-232 leaves 4-20mA free") << Pkz24 << 1 << QList<int>{1} << "-X-o" << "o" << "1969,00";
    QTest::newRow("PKZ 24: RS-232 with 4-20mA") << Pkz24 << 1 << QList<int>{1, 3} << "-X-X" << "o" << "2068,00";
    // Clicks 1 and 3 tick RS-232 and 4-20mA, and the last click unticks RS-232. That item becomes
    // free again, but RS-485 stays disabled as long as 4-20mA is ticked.
    QTest::newRow("PKZ 24: RS-485 stays disabled from before")
        << Pkz24 << 1 << QList<int>{1, 3, 1} << "-o-X" << "o" << "1969,00";
    // Taking away the last tick is what frees the whole group, including the items disabled since
    // the first click.
    QTest::newRow("PKZ 24: all unticked frees all four")
        << Pkz24 << 1 << QList<int>{1, 3, 1, 3} << "oooo" << "o" << "1870,00";
    QTest::newRow("PKZ 24: 4-20mA first, then RS-485")
        << Pkz24 << 1 << QList<int>{3, 2} << "--XX" << "o" << "2068,00";
    QTest::newRow("PKZ 24: the display leaves the outputs alone") << Pkz24 << 2 << QList<int>{0} << "X" << "oooo" << "2180,00";
    QTest::newRow("PKZ 12WD: a single item without a rule") << Pkz12WD << 1 << QList<int>{0} << "X" << "" << "1070,00";
    // Its price is given on request, so the tick disables the others but leaves 930,00 unchanged.
    QTest::newRow("PKZ 12W: an output on request adds nothing")
        << Pkz12W << 1 << QList<int>{1} << "-X-" << "" << "930,00";
    QTest::newRow("Czujnik PTC: 2m of cable") << CzujnikPtc << 2 << QList<int>{0, 2} << "--X" << "" << "65,00";
    // Unlike a missing supply on PKZ 18, a missing cable length leaves this sensor without a
    // price, so the line falls to 0,00.
    QTest::newRow("Pt100 2p: no length at all") << Pt100_2p << 2 << QList<int>{0} << "oo" << "" << "0,00";
    QTest::newRow("Pt100 2p: 3m") << Pt100_2p << 2 << QList<int>{0, 1} << "-X" << "" << "127,00";
    // The price moves from 149,00 for the ticked 2m to 190,00 for 5m. The length replaces the
    // earlier one and is not added to it.
    QTest::newRow("Pt100 3p: 5m") << Pt100_3p << 2 << QList<int>{0, 3} << "---X" << "" << "190,00";
}

void LinePanelTest::optionClicks()
{
    QFETCH(int, product);
    QFETCH(int, group);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, states);
    QFETCH(QString, otherStates);
    QFETCH(QString, price);

    TForm2 *line = Panel(1);
    ChooseProduct(line, product);
    const QGroupBox *clicked = group == 1 ? line->ChG1 : line->ChG2;
    const QGroupBox *other = group == 1 ? line->ChG2 : line->ChG1;
    for (const int position : clicks)
        ClickItem(clicked, position);

    QCOMPARE(ItemStates(clicked), states);
    // The untouched group is compared as well, so a rule that reached across the groups would show
    // up here.
    QCOMPARE(ItemStates(other), otherStates);
    QCOMPARE(line->E1->text(), price);
    // With a single line in the window, the total has to equal that line's price.
    QCOMPARE(fixture.window->Edit1->text(), price);
}

void LinePanelTest::markersStandBesideTheirRows_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QList<int>>("markerRows");  // item position beside Label4, Label5, Label6; -1 hidden

    QTest::newRow("three outputs, one marker each") << Pkz12W << QList<int>{0, 1, 2};
    // A single item sits at the middle height of the group, so it is paired with Label5 and the
    // outer two markers are unused.
    QTest::newRow("one output, centred beside the middle marker") << Pkz12WD << QList<int>{-1, 0, -1};
}

void LinePanelTest::markersStandBesideTheirRows()
{
    QFETCH(int, product);
    QFETCH(QList<int>, markerRows);

    TForm2 *line = Panel(1);
    ChooseProduct(line, product);
    const QList<QCheckBox *> items = Items(line->ChG1);
    const QLabel *markers[] = {line->Label4, line->Label5, line->Label6};
    for (int k = 0; k < 3; ++k) {
        // A hidden marker has no row to stand beside. That it is hidden is checked by
        // optionSetUp().
        if (markerRows[k] < 0)
            continue;
        const QCheckBox *item = items.at(markerRows[k]);
        // The item lies inside the group, so its centre is mapped to the line's coordinates before
        // it is compared with the marker's.
        const int itemMiddle = item->mapTo(line, item->rect().center()).y();
        const int markerMiddle = markers[k]->geometry().center().y();
        // Two pixels of play allow for rounding and style differences, far less than the height of
        // a row.
        QVERIFY2(qAbs(itemMiddle - markerMiddle) <= 2,
                 qPrintable(QStringLiteral("marker %1 at %2, its item at %3").arg(k).arg(markerMiddle).arg(itemMiddle)));
        // The marker stands right of the group, over the second group's place.
        QVERIFY(markers[k]->geometry().left() >= line->ChG1->mapTo(line, QPoint(line->ChG1->width(), 0)).x());
    }
}

void LinePanelTest::quantityPricesTheLine()
{
    TForm2 *line = Panel(1);
    ChooseProduct(line, Pkz2);
    QTest::keyClick(line->SE1, Qt::Key_Up);
    QCOMPARE(line->SE1->value(), 2);
    // Twice 810,00.
    QCOMPARE(line->E1->text(), QStringLiteral("1620,00"));

    TypeQuantity(line, QStringLiteral("3"));
    QCOMPARE(line->SE1->value(), 3);
    QCOMPARE(line->E1->text(), QStringLiteral("2430,00"));

    ChooseProduct(line, Pkz6);
    ClickItem(line->ChG1, 1);
    ClickItem(line->ChG2, 0);
    // The quantity of 3 still applies after the change of product: 1980,00 + 140,00 + 310,00 =
    // 2430,00, times 3 is 7290,00.
    QCOMPARE(line->E1->text(), QStringLiteral("7290,00"));

    // A new product keeps the quantity.
    ChooseProduct(line, Pkz12);
    // Three pieces at 798,00. The ticks of the previous product no longer count.
    QCOMPARE(line->E1->text(), QStringLiteral("2394,00"));
}

void LinePanelTest::quantityWithoutProductLeavesZero()
{
    TForm2 *line = Panel(1);
    QTest::keyClick(line->SE1, Qt::Key_Up);
    TypeQuantity(line, QStringLiteral("7"));
    QCOMPARE(line->SE1->value(), 7);
    // A quantity without a product is a normal state, so the line shows zero and no error is
    // reported.
    QCOMPARE(line->E1->text(), QStringLiteral("0,00"));
    QCOMPARE(ErrorReport(fixture.window), nullptr);

    ChooseProduct(line, Eln3);
    // The quantity typed earlier takes effect as soon as there is a product: 7 times 340,00.
    QCOMPARE(line->E1->text(), QStringLiteral("2380,00"));
}

void LinePanelTest::clearedQuantityIsReportedAndKeepsThePrice()
{
    TForm2 *line = Panel(1);
    ChooseProduct(line, Pkz2);
    QTest::keyClick(line->SE1, Qt::Key_Up);
    QCOMPARE(line->E1->text(), QStringLiteral("1620,00"));
    QCOMPARE(ErrorReport(fixture.window), nullptr);

    // An empty quantity cannot be priced. The line reports it and leaves both its own price and
    // the total at the last good values.
    ClearQuantity(line);
    QCOMPARE(line->SE1->text(), QString());
    QVERIFY(ErrorReport(fixture.window));
    QCOMPARE(ErrorText(fixture.window), QStringLiteral("\"\" is an invalid float"));
    QCOMPARE(line->E1->text(), QStringLiteral("1620,00"));
    QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("1620,00"));

    // The user goes on typing in the box the error did not take away.
    QTest::keyClicks(line->SE1, QStringLiteral("3"));
    // Typing into the emptied box gives quantity 3, so the line recovers without the product being
    // chosen again: 3 times 810,00.
    QCOMPARE(line->E1->text(), QStringLiteral("2430,00"));
    QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("2430,00"));

    // A second error reuses the one box rather than piling up another.
    ClearQuantity(line);
    // The children of the window are counted because a second box would be hard to tell from the
    // first by its text.
    QCOMPARE(fixture.window->findChildren<QMessageBox *>().size(), 1);
    QCOMPARE(ErrorText(fixture.window), QStringLiteral("\"\" is an invalid float"));
    QCOMPARE(line->E1->text(), QStringLiteral("2430,00"));
}

void LinePanelTest::linesKeepTheirOwnValues()
{
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    TForm2 *first = Panel(1);
    TForm2 *second = Panel(2);
    ChooseProduct(first, Pt100_2p);
    // Both lines hold the same product, so any state shared between them would show in the first
    // line after the second is edited.
    ChooseProduct(second, Pt100_2p);
    // The ticked 2m has to go first, because 3m is disabled until then.
    ClickItem(second->ChG2, 0);
    ClickItem(second->ChG2, 1);
    QTest::keyClick(second->SE1, Qt::Key_Up);

    QCOMPARE(ItemStates(first->ChG2), QStringLiteral("X-"));
    QCOMPARE(first->E1->text(), QStringLiteral("115,00"));
    QCOMPARE(ItemStates(second->ChG2), QStringLiteral("-X"));
    // 3m costs 127,00 and the quantity is 2, which makes 254,00. The first line's 115,00 brings
    // the total to 369,00.
    QCOMPARE(second->E1->text(), QStringLiteral("254,00"));
    QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("369,00"));
}

void LinePanelTest::labelsAreMaroon()
{
    TForm2 *line = Panel(1);
    const QColor maroon(128, 0, 0);
    // The colour is read through the label's own foreground role, so the check holds for the role
    // the label really paints its text with.
    for (const QLabel *label : {line->Label1, line->Label2, line->Label3, line->Label4, line->Label5, line->Label6})
        QCOMPARE(label->palette().color(label->foregroundRole()), maroon);
}

QTEST_MAIN(LinePanelTest)
#include "LinePanelTest.moc"
