// The order as a link in the window: "Kopiuj link" of the worked example,
// the clipboard read back, and the link opened in a fresh window giving the
// same order and the same document; the page's order form writes the same
// link, and the window opens the page's links as the page made them.

#include "UiTestSupport.h"

#include "web/EditorReplay.h"
#include "link/OrderLink.h"
#include "order/OrderGeneration.h"
#include "support/TypicalOrderDocument.h"
#include "ui/ApplicationIdentity.h"
#include "ui/OrderLinkEntry.h"
#include "ui/ReleaseAddresses.h"
#include "ui/ScrollingClientArea.h"
#include "web/OrderEditor.h"
#include "web/WorkedExample.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>

using namespace kwaro::uitest;

using kwaro::DocumentEncoding;

Q_DECLARE_METATYPE(DocumentEncoding)

namespace {

void ComposeWorkedExample(TForm1 *window)
{
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    QTest::mouseClick(window->Btn1, Qt::LeftButton);
    ChooseProduct(Panel(1), Pkz2);
    TypeQuantity(Panel(1), QStringLiteral("2"));
    ChooseProduct(Panel(2), Pkz6);
    ClickItem(Panel(2)->ChG1, 0);
    ClickItem(Panel(2)->ChG2, 0);
    ChooseProduct(Panel(3), CzujnikPtc);
    ClickItem(Panel(3)->ChG2, 0);
    ClickItem(Panel(3)->ChG2, 1);
    QTest::keyClicks(Panel(3)->Edit1, QStringLiteral("130"));
    TypeQuantity(Panel(3), QStringLiteral("3"));
    TypeDeliveryDate(window, QStringLiteral("15092023"));
}

QAction *CopyLinkEntry(TForm1 *window)
{
    const QList<QAction *> entries = window->menuBar()->actions();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i]->text() == QStringLiteral("Kopiuj link"))
            return entries[i];
    return nullptr;
}

std::string PageLink(const kwaro::web::OrderEditor &order)
{
    return kwaro::OrderLinkAddress(kwaro::ui::WebPageAddress,
                                   kwaro::LinkedOrderOfEditor(order, kwaro::ui::identity::PriceList));
}

}  // namespace

class OrderLinkWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup()
    {
        fixture.tearDown();
        kwaro::SetOrderDocumentEncoding(DocumentEncoding::PlatformDefault());
    }

    void copyLinkFollowsContact();
    void copiedLinkOpensTheSameOrderAndDocument_data();
    void copiedLinkOpensTheSameOrderAndDocument();
    void pageOrdersOpenInTheWindowAsThePageMadeThem();
    void refusedLinkLeavesTheOrderAsItWas();
    void linkOfAnotherPriceListSaysSo();

private:
    // The window of a fresh start, as `kwaro LINK` opens it.
    TForm1 *freshWindow()
    {
        fixture.tearDown();
        fixture.setUp();
        return fixture.window;
    }

    WindowFixture fixture;
};

void OrderLinkWindowTest::copyLinkFollowsContact()
{
    const QList<QAction *> entries = fixture.window->menuBar()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Kontakt"));
    QCOMPARE(entries.at(2), CopyLinkEntry(fixture.window));
}

void OrderLinkWindowTest::copiedLinkOpensTheSameOrderAndDocument_data()
{
    QTest::addColumn<DocumentEncoding>("encoding");
    QTest::newRow("windows-1250") << DocumentEncoding::Windows1250();
    QTest::newRow("utf-8") << DocumentEncoding::Utf8();
}

void OrderLinkWindowTest::copiedLinkOpensTheSameOrderAndDocument()
{
    QFETCH(DocumentEncoding, encoding);
    kwaro::SetOrderDocumentEncoding(encoding);
    ComposeWorkedExample(fixture.window);
    CopyLinkEntry(fixture.window)->trigger();

    const QString link = QGuiApplication::clipboard()->text();
    const QString expected = QLatin1String(kwaro::ui::WebPageAddress) + QStringLiteral("#k1~") +
                             QLatin1String(kwaro::ui::identity::PriceList) +
                             QStringLiteral("~15092023~~pkz2..2~pkz6.1210~ptc.0025.3.130");
    QCOMPARE(link, expected);
    if (QGuiApplication::clipboard()->supportsSelection())
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), expected);
    QVERIFY2(ErrorText(fixture.window).contains(QStringLiteral("Link do tego zamówienia jest w schowku")),
             qPrintable(ErrorText(fixture.window)));
    // The page's order form writes the same link for the same order.
    QCOMPARE(link.toStdString(), PageLink(kwaro::web::ComposeWorkedExample()));

    TForm1 *window = freshWindow();
    QVERIFY(kwaro::ui::OpenOrderLink(window, link));
    QCOMPARE(LineCount, 3);
    QCOMPARE(window->ClientArea()->position(), 0);  // line 1 in view
    QCOMPARE(ItemStates(Panel(2)->ChG1), QStringLiteral("X-"));
    QCOMPARE(ItemStates(Panel(2)->ChG2), QStringLiteral("X"));
    QCOMPARE(ItemStates(Panel(3)->ChG2), QStringLiteral("-X-"));
    QCOMPARE(Panel(3)->Edit1->text(), QStringLiteral("130"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("4144,00"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("15.09.2023"));
    QCOMPARE(ErrorText(window), QString());
    QCOMPARE(QString::fromStdString(kwaro::ui::WindowOrderLink(*window)), link);

    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCOMPARE(ReadFile(fixture.documentPath()), kwaro::testsupport::TypicalOrderDocument(encoding));
}

// Orders composed on the page, with every kind of step: the window opens
// each to the same document and writes the very link back.
void OrderLinkWindowTest::pageOrdersOpenInTheWindowAsThePageMadeThem()
{
    using kwaro::OptionGroupId;
    kwaro::web::OrderEditor order;
    order.chooseProduct(1, Pkz24);
    order.clickOption(1, OptionGroupId::First, 1);
    order.clickOption(1, OptionGroupId::First, 3);
    order.clickOption(1, OptionGroupId::First, 1);  // RS-485 stays disabled
    order.clickOption(1, OptionGroupId::Second, 0);
    order.addLine();
    order.chooseProduct(2, WiazkaPtc9);
    order.typeThreshold(2, 1, "≥120 °C");
    order.typeThreshold(2, 3, "zażółć ~.%#");
    order.typeQuantity(2, "100");
    order.addLine();
    order.addLine();
    order.chooseProduct(4, Pkz18);
    order.clickOption(4, OptionGroupId::First, 2);
    order.typeDeliveryDate("1.9.2023");
    order.typeTotal("do uzgodnienia");
    const std::string link = PageLink(order);

    TForm1 *window = fixture.window;
    QVERIFY(kwaro::ui::OpenOrderLink(window, QString::fromStdString(link)));
    QCOMPARE(kwaro::ui::WindowOrderLink(*window), link);
    QCOMPARE(ItemStates(Panel(1)->ChG1), QStringLiteral("-o-X"));
    QCOMPARE(window->DeliveryDateText(), QStringLiteral("1 .9 .2023"));
    QCOMPARE(window->Edit1->text(), QStringLiteral("do uzgodnienia"));
    for (const DocumentEncoding &encoding : {DocumentEncoding::Utf8(), DocumentEncoding::Windows1250()}) {
        kwaro::SetOrderDocumentEncoding(encoding);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QCOMPARE(ReadFile(fixture.documentPath()).toStdString(), order.documentBytes(encoding));
    }
}

void OrderLinkWindowTest::refusedLinkLeavesTheOrderAsItWas()
{
    TForm1 *window = fixture.window;
    ChooseProduct(Panel(1), Pkz6);
    const std::string before = kwaro::ui::WindowOrderLink(*window);
    const QString tampered = QLatin1String(kwaro::ui::WebPageAddress) + QStringLiteral("#k1~x~~~pkz2~pkz6..101");
    QVERIFY(!kwaro::ui::OpenOrderLink(window, tampered));
    QCOMPARE(ErrorText(window), QStringLiteral("Nie można otworzyć zamówienia z linku: w wierszu 2 ilość sztuk nie "
                                               "jest liczbą całkowitą od 1 do 100. Zamówienie pozostaje bez zmian."));
    QCOMPARE(LineCount, 1);
    QCOMPARE(kwaro::ui::WindowOrderLink(*window), before);
}

void OrderLinkWindowTest::linkOfAnotherPriceListSaysSo()
{
    TForm1 *window = fixture.window;
    QVERIFY(kwaro::ui::OpenOrderLink(window, QStringLiteral("http://www.kwaro.pl/kalkulator/#k1~01.2001~~~pkz2")));
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("810,00"));
    QCOMPARE(ErrorText(window), QStringLiteral("Zamówienie z linku złożono według cennika 01.2001; ceny są teraz "
                                               "według obecnego cennika ") +
                                    QLatin1String(kwaro::ui::identity::PriceList) + QStringLiteral("."));
}

QTEST_MAIN(OrderLinkWindowTest)
#include "OrderLinkWindowTest.moc"
