// The menu bar: the 36 documents of "Opis produktów" in order, each opening
// its own address on the maker's site (or nothing), and "Kontakt" acting
// directly on the bar.

#include "UiTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace kwaro::uitest;

namespace {

// Walks the window's menu bar by position, triggers its entries and compares the addresses the
// fixture's desktop has recorded. A table of captions and addresses in display order drives one
// run for each document, so the table and the menu have to change together. An empty address in
// that table stands for an entry that opens nothing. The last test triggers the whole menu over a
// filled order and checks that the order is unchanged.
QMenu *DocumentsMenu(TForm1 *window)
{
    const QList<QAction *> bar = window->menuBar()->actions();
    // Null comes back for an empty bar and also for a first entry without a submenu.
    return bar.isEmpty() ? nullptr : bar.first()->menu();
}

}  // namespace

class DocumentationMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    // Qt Test calls this before each data row as well, so the addresses counted in a row come from
    // that row's own trigger.
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void menuBarHoldsDocumentsAndContact();
    void entryOpensItsAddress_data();
    void entryOpensItsAddress();
    void contactActsDirectlyOnTheBar();
    void openingDocumentsLeavesTheOrderAlone();

private:
    WindowFixture fixture;
};

void DocumentationMenuTest::menuBarHoldsDocumentsAndContact()
{
    const QList<QAction *> bar = fixture.window->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("Opis produktów"));
    QVERIFY(bar.at(0)->menu());
    QCOMPARE(bar.at(1)->text(), QStringLiteral("Kontakt"));
    QCOMPARE(bar.at(1)->menu(), nullptr);
    QCOMPARE(bar.at(2)->text(), QStringLiteral("Kopiuj link"));
    QCOMPARE(DocumentsMenu(fixture.window)->actions().size(), 36);

    // Choosing the top entry itself only opens the list.
    bar.at(0)->trigger();
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
}

void DocumentationMenuTest::entryOpensItsAddress_data()
{
    // Counted from 1, as in the row names; the test subtracts 1 to get the position in the menu.
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("address");  // empty: the entry opens nothing

    // Captions are UTF-8 because of their Polish letters, while addresses are plain ASCII with
    // blanks already written as "%20". The two are therefore converted by different functions
    // below.
    const struct {
        const char *caption;
        const char *address;
    } entries[] = {
        {"#Cennik#", "http://www.kwaro.pl/pdf/cennik.pdf"},
        {"PKZ 2", "http://www.kwaro.pl/pdf/dok_pl_pkz2.pdf"},
        {"PKZ 3", "http://www.kwaro.pl/pdf/dok_pl_pkz3.pdf"},
        {"PKZ 6", "http://www.kwaro.pl/pdf/dok_pl_pkz6.pdf"},
        {"PKZ6 z DMV6a i wyj. 4-20mA", "http://www.kwaro.pl/pdf/DTR%20pkz6%204-20mA_pl.pdf"},
        {"PKZ 12", "http://www.kwaro.pl/pdf/dok_pl_pkz12.pdf"},
        {"PKZ 12W", "http://www.kwaro.pl/pdf/dok_pl_pkz12w.pdf"},
        {"PKZ 12D", "http://www.kwaro.pl/dok.html"},
        {"PKZ 12WD", "http://www.kwaro.pl/pdf/dok_pl_pkz12wd.pdf"},
        {"PKZ 13", "http://www.kwaro.pl/pdf/PKZ13_DTR.pdf"},
        {"PKZ18", "http://www.kwaro.pl/pdf/PKZ18-DTR_pl.pdf"},
        {"PKZ 24", "http://www.kwaro.pl/pdf/PKZ24_DTR.pdf"},
        {"ELN 3", "http://www.kwaro.pl/pdf/ELN3_DTR.pdf"},
        {"ELN3/3", "https://www.kwaro.pl/pdf/dok_pl_ELN3_3.pdf"},
        {"DMV 6a (do PKZ6)", "http://www.kwaro.pl/pdf/dok_pl_dmv6a.pdf"},
        {"DMV 6b (do PKZ12D, PKZ12WD, PKZ18)", "http://www.kwaro.pl/pdf/dok_pl_dmv6b.pdf"},
        {"DMV6c (samodzielny)", "http://www.kwaro.pl/pdf/dok_pl_dmv6c.pdf"},
        {"DMV 24 (do PKZ24)", "http://www.kwaro.pl/pdf/dok_pl_dmv24.pdf"},
        {"Czujnik PTC", "https://www.kwaro.pl/pdf/Czujniki%20PTC%20i%20Pt100%20informacje.pdf"},
        {"Wiązka PTC standard", "http://www.kwaro.pl/pdf/wiazka%20PTC.pdf"},
        {"Wiązka PTC-9", "https://www.kwaro.pl/pdf/wiazka%20PTC_3progi_dtr.pdf"},
        {"Wiązka PTC/Pt100", "http://www.kwaro.pl/pdf/WiazkaPTC+Pt100_dtr.pdf"},
        {"Czujnik Pt100 2p.", "http://www.kwaro.pl/pdf/Czujnik%20Pt100%202przewod.pdf"},
        {"Czujnik Pt100 3p.", "http://www.kwaro.pl/pdf/Czujnik%20Pt100%203przewod.pdf"},
        {"Czujnik Pt100 4p.", "http://www.kwaro.pl/pdf/Czujnik%20Pt100%204przewod.pdf"},
        {"Czujnik pt100 2p. 6kV", "https://www.kwaro.pl/pdf/PT100_2przew_6kV_dtr.pdf"},
        {"Czujnik Pt100 2p. 30kV", "https://www.kwaro.pl/pdf/PT100_2przew_30kV_dtr.pdf"},
        {"Czujnik Pt100 3p. 6kV", ""},
        {"Czujnik Pt100 3p. 30kV", ""},
        {"Czujnik KTSB-ZL (w osłonie stalowej)", ""},
        {"Tester dla PKZ-12", "http://www.kwaro.pl/pdf/DTR_TesterPKZ12x.pdf"},
        {"Skrzynka KPR 12A", "https://www.kwaro.pl/pdf/Skrzynka%20KPR-12A.pdf"},
        {"Skrzynka KPR 12B", "https://www.kwaro.pl/pdf/Skrzynka%20KPR-12B.pdf"},
        {"Skrzynka KPR 12C", "https://www.kwaro.pl/pdf/Skrzynka%20KPR-12C.pdf"},
        {"Wskaźnik pom. ELN12 (z pokrywą)", ""},
        {"Wskaźnik pom. ELN12 (montaż w pokrywie)", ""},
    };
    int order = 0;
    for (const auto &entry : entries) {
        ++order;
        // The number in front keeps row names distinct and shows the position, as in "01
        // #Cennik#". The caption is passed as an argument, not as the format, so a percent sign in
        // it would do no harm.
        QTest::addRow("%02d %s", order, entry.caption)
            << order << QString::fromUtf8(entry.caption) << QString::fromLatin1(entry.address);
    }
}

void DocumentationMenuTest::entryOpensItsAddress()
{
    QFETCH(int, order);
    QFETCH(QString, caption);
    QFETCH(QString, address);

    // Row 1 reads position 0. The caption is compared before the trigger, so a shifted menu fails
    // on the caption and not on a puzzling address.
    QAction *entry = DocumentsMenu(fixture.window)->actions().at(order - 1);
    QCOMPARE(entry->text(), caption);

    entry->trigger();

    // An entry without an address has to stay quiet too: no address is passed on and no message
    // box appears.
    if (address.isEmpty()) {
        QCOMPARE(fixture.desktop.urls(), QList<QUrl>{});
        QCOMPARE(ErrorReport(fixture.window), nullptr);
        return;
    }
    // The size check comes before first(), which must not be called on an empty list.
    QCOMPARE(fixture.desktop.urls().size(), 1);
    // Paths are passed on exactly as written: "%20" stays, "+" stays.
    QCOMPARE(fixture.desktop.urls().first().toString(QUrl::FullyEncoded), address);
}

void DocumentationMenuTest::contactActsDirectlyOnTheBar()
{
    QAction *contact = fixture.window->menuBar()->actions().at(1);
    contact->trigger();
    // Comparing whole lists checks the address and also that it was opened exactly once.
    QCOMPARE(fixture.desktop.urls(), QList<QUrl>{QUrl(QStringLiteral("http://www.kwaro.pl/kon.html"))});
}

void DocumentationMenuTest::openingDocumentsLeavesTheOrderAlone()
{
    TForm1 *window = fixture.window;
    // The second line has to be added before Panel(2) is used below.
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    ChooseProduct(Panel(1), Pkz2);
    ChooseProduct(Panel(2), CzujnikPtc);
    TypeDeliveryDate(window, QStringLiteral("15092023"));

    for (QAction *entry : DocumentsMenu(window)->actions())
        entry->trigger();
    window->menuBar()->actions().at(1)->trigger();

    // Of the 36 documents 5 have an empty address in the table, and "Kontakt" adds one: 36 - 5 + 1
    // = 32.
    QCOMPARE(fixture.desktop.urls().size(), 36 - 5 + 1);
    QCOMPARE(LineCount, 2);
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("810,00"));
    // The first cable item is still ticked and the other two are still disabled, as the choice of
    // product left them.
    QCOMPARE(ItemStates(Panel(2)->ChG2), QStringLiteral("X--"));
    // The total of both lines: 810,00 for PKZ 2 and 39,00 for the sensor give 849,00.
    QCOMPARE(window->Edit1->text(), QStringLiteral("849,00"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("15.09.2023"));
    // Opening documentation must not write the order document as a side effect.
    QVERIFY(!QFile::exists(DocumentName()));
}

QTEST_MAIN(DocumentationMenuTest)
#include "DocumentationMenuTest.moc"
