// The main window's stack of lines: where the lines and the controls below
// them stand after "+" and "-", how far the view scrolls, how the total
// follows the lines' prices, and what the delivery date field reads.

#include "UiTestSupport.h"

#include "ui/ScrollingClientArea.h"

#include <QLabel>
#include <QScrollBar>

using namespace kwaro::uitest;

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void layoutAfterAddAndRemove_data();
    void layoutAfterAddAndRemove();
    void addedLineAndControlsBelowAreInView();
    void scrollBarStepsAndTracks();
    void tabOrderRunsThroughWindowThenLines();
    void totalFollowsPriceChanges();
    void removingALineRefreshesTheTotal();
    void typedTotalStaysUntilAPriceTextChanges();
    void minusWithOneLineLeavesTheTotal();
    void deliveryDateField_data();
    void deliveryDateField();

private:
    void press(const QString &gestures);

    WindowFixture fixture;
};

void MainWindowTest::press(const QString &gestures)
{
    for (const QChar gesture : gestures)
        QTest::mouseClick(gesture == QLatin1Char('+') ? fixture.window->Btn1 : fixture.window->Btn2,
                          Qt::LeftButton);
}

void MainWindowTest::layoutAfterAddAndRemove_data()
{
    QTest::addColumn<QString>("gestures");  // clicks on "+" and "-" in order
    QTest::addColumn<QList<int>>("lineTops");
    QTest::addColumn<int>("buttonsTop");  // Btn1, Btn2 and GB3
    QTest::addColumn<int>("dateBoxTop");  // GB4
    QTest::addColumn<int>("logoTop");     // Image1
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("barShown");

    // Until the first "+" or "-" the controls keep their designed tops, seven
    // pixels below the rule's.
    QTest::newRow("at start") << "" << QList<int>{10} << 144 << 160 << 192 << 0 << 0 << false;
    QTest::newRow("- at start: nothing moves") << "-" << QList<int>{10} << 144 << 160 << 192 << 90 << 0 << false;
    QTest::newRow("- twice at start") << "--" << QList<int>{10} << 144 << 160 << 192 << 90 << 0 << false;
    QTest::newRow("+ once") << "+" << QList<int>{10, 137} << 264 << 280 << 312 << 210 << 1 << true;
    QTest::newRow("+ then -: the rule's tops for one line")
        << "+-" << QList<int>{10} << 137 << 153 << 185 << 83 << 0 << false;
    QTest::newRow("three lines") << "++" << QList<int>{10, 137, 264} << 391 << 407 << 439 << 337 << 128 << true;
    QTest::newRow("three lines, then -: the position drops to the new limit")
        << "++-" << QList<int>{10, 137} << 264 << 280 << 312 << 210 << 1 << true;
    QTest::newRow("five lines") << "++++" << QList<int>{10, 137, 264, 391, 518} << 645 << 661 << 693 << 591
                                << 382 << true;
    QTest::newRow("line 5 of five removed")
        << "++++-" << QList<int>{10, 137, 264, 391} << 518 << 534 << 566 << 464 << 255 << true;
}

void MainWindowTest::layoutAfterAddAndRemove()
{
    QFETCH(QString, gestures);
    QFETCH(QList<int>, lineTops);
    QFETCH(int, buttonsTop);
    QFETCH(int, dateBoxTop);
    QFETCH(int, logoTop);
    QFETCH(int, range);
    QFETCH(int, position);
    QFETCH(bool, barShown);

    press(gestures);
    TForm1 *window = fixture.window;

    QCOMPARE(LineCount, lineTops.size());
    for (int k = 1; k <= lineTops.size(); ++k) {
        const TForm2 *line = Panel(k);
        QVERIFY2(line, qPrintable(QStringLiteral("Forma%1").arg(k)));
        QCOMPARE(line->pos(), QPoint(10, lineTops[k - 1]));
        QCOMPARE(line->size(), QSize(874, 128));
    }
    QCOMPARE(Panel(lineTops.size() + 1), nullptr);
    QCOMPARE(window->findChildren<TForm2 *>().size(), lineTops.size());

    // Left positions never change.
    QCOMPARE(window->Btn1->pos(), QPoint(16, buttonsTop));
    QCOMPARE(window->Btn2->pos(), QPoint(66, buttonsTop));
    QCOMPARE(window->GB3->pos(), QPoint(760, buttonsTop));
    QCOMPARE(window->GB4->pos(), QPoint(360, dateBoxTop));
    QCOMPARE(window->Image1->pos(), QPoint(696, logoTop));

    const kwaro::ui::ScrollingClientArea *view = window->ClientArea();
    QCOMPARE(view->range(), range);
    QCOMPARE(view->position(), position);
    QCOMPARE(view->scrollBarShown(), barShown);
    // The content is shifted up by the position.
    QCOMPARE(Panel(1)->mapTo(view, QPoint(0, 0)).y(), 10 - position);
    QCOMPARE(window->GB4->mapTo(view, QPoint(0, 0)).y(), dateBoxTop - position);
    // On a screen with room for the whole width, nothing scrolls sideways
    // (the client area has its width once the window is laid out, shown).
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!view->horizontalScrollBarShown());
    QCOMPARE(view->horizontalPosition(), 0);
    for (const QScrollBar *bar : window->findChildren<QScrollBar *>())
        QVERIFY(bar->orientation() == Qt::Vertical || bar->isHidden());
}

void MainWindowTest::addedLineAndControlsBelowAreInView()
{
    const kwaro::ui::ScrollingClientArea *view = fixture.window->ClientArea();
    for (int lines = 2; lines <= 6; ++lines) {
        QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
        // The view scrolls as far down as it goes: from the top of the
        // visible area, the new line at 136, the buttons at 263, the date box
        // at 279 and the logo at 311, whatever the window's height.
        QCOMPARE(Panel(lines)->mapTo(view, QPoint(0, 0)).y(), 136);
        QCOMPARE(fixture.window->Btn1->mapTo(view, QPoint(0, 0)).y(), 263);
        QCOMPARE(fixture.window->GB3->mapTo(view, QPoint(0, 0)).y(), 263);
        QCOMPARE(fixture.window->GB4->mapTo(view, QPoint(0, 0)).y(), 279);
        QCOMPARE(fixture.window->Image1->mapTo(view, QPoint(0, 0)).y(), 311);
    }
}

void MainWindowTest::scrollBarStepsAndTracks()
{
    press(QStringLiteral("++++"));
    kwaro::ui::ScrollingClientArea *view = fixture.window->ClientArea();
    QScrollBar *bar = view->scrollBar();
    QCOMPARE(view->position(), 382);
    QVERIFY(bar->hasTracking());

    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(view->position(), 382 - 48);
    QCOMPARE(Panel(1)->mapTo(view, QPoint(0, 0)).y(), 10 - 334);

    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(view->position(), 334 - 209);

    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(view->position(), 0);
    QCOMPARE(Panel(1)->mapTo(view, QPoint(0, 0)).y(), 10);
}

// The window's own controls come first, then the lines in the order they
// were added; inside a line the selector, the options (first group, second
// group, thresholds), the quantity and the price.
void MainWindowTest::tabOrderRunsThroughWindowThenLines()
{
    press(QStringLiteral("+"));
    ChooseProduct(Panel(1), Pkz6);
    ChooseProduct(Panel(2), CzujnikPtc);

    TForm1 *window = fixture.window;
    auto nameOf = [window](QWidget *widget) -> QString {
        for (int k = 1; k <= LineCount; ++k) {
            TForm2 *line = Panel(k);
            if (!line->isAncestorOf(widget))
                continue;
            const QString prefix = QStringLiteral("Forma%1.").arg(k);
            for (const QGroupBox *group : {line->ChG1, line->ChG2}) {
                const int position = Items(group).indexOf(widget);
                if (position >= 0)
                    return prefix + group->objectName() + QStringLiteral("[%1]").arg(position);
            }
            return prefix + widget->objectName();
        }
        return widget->objectName();
    };
    QStringList order;
    QWidget *widget = window->Btn1;
    do {
        // Tab skips a widget that hands its focus on; the spin box hands it
        // to the edit inside it, which the list calls by the box's name.
        const bool reached = (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && Shown(widget) &&
                             widget->isEnabled();
        if (reached)
            order += nameOf(qobject_cast<QSpinBox *>(widget->parentWidget()) ? widget->parentWidget() : widget);
        widget = widget->nextInFocusChain();
    } while (widget != window->Btn1);

    const QStringList expected{
        "Btn1", "Btn2", "Edit1", "Button1", "MaskEdit1",
        "Forma1.CB1", "Forma1.ChG1[0]", "Forma1.ChG1[1]", "Forma1.ChG2[0]", "Forma1.SE1", "Forma1.E1",
        "Forma2.CB1", "Forma2.ChG2[0]", "Forma2.Edit1", "Forma2.SE1", "Forma2.E1",
    };
    QVERIFY2(order == expected, qPrintable(order.join(QLatin1String(", "))));
}

void MainWindowTest::totalFollowsPriceChanges()
{
    QLineEdit *total = fixture.window->Edit1;
    QCOMPARE(total->text(), QStringLiteral("0,00"));

    ChooseProduct(Panel(1), Pkz2);
    QCOMPARE(total->text(), QStringLiteral("810,00"));
    TypeQuantity(Panel(1), QStringLiteral("3"));
    QCOMPARE(total->text(), QStringLiteral("2430,00"));

    // A new line's "0,00" changes no sum, and adding it starts no run.
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    QCOMPARE(total->text(), QStringLiteral("2430,00"));

    ChooseProduct(Panel(2), Pkz12);
    QCOMPARE(total->text(), QStringLiteral("3228,00"));

    ChooseProduct(Panel(1), Pkz18);
    ClickItem(Panel(1)->ChG1, 0);
    ClickItem(Panel(1)->ChG1, 2);
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("2220,00"));
    QCOMPARE(total->text(), QStringLiteral("3018,00"));
}

void MainWindowTest::removingALineRefreshesTheTotal()
{
    QLineEdit *total = fixture.window->Edit1;
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    ChooseProduct(Panel(1), Pkz2);
    ChooseProduct(Panel(2), Pkz12);
    ChooseProduct(Panel(3), Eln3);
    QCOMPARE(total->text(), QStringLiteral("1948,00"));

    // The total shown, and printed, is the sum of the lines that are there.
    QTest::mouseClick(fixture.window->Btn2, Qt::LeftButton);
    QCOMPARE(LineCount, 2);
    QCOMPARE(total->text(), QStringLiteral("1608,00"));

    QTest::keyClick(Panel(1)->SE1, Qt::Key_Up);
    QCOMPARE(total->text(), QStringLiteral("2418,00"));

    // Adding a line again brings nothing of the removed one back.
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    QCOMPARE(total->text(), QStringLiteral("2418,00"));
    QCOMPARE(Panel(3)->E1->text(), QStringLiteral("0,00"));
}

void MainWindowTest::typedTotalStaysUntilAPriceTextChanges()
{
    QLineEdit *total = fixture.window->Edit1;
    QVERIFY(!total->isReadOnly());
    TForm2 *line = Panel(1);
    ChooseProduct(line, Pkz12W);
    QCOMPARE(total->text(), QStringLiteral("930,00"));

    TypeOver(total, QStringLiteral("5"));
    QCOMPARE(total->text(), QStringLiteral("5"));

    // Runs that write the price text the field already holds change nothing.
    ClickItem(line->ChG1, 0);
    QCOMPARE(line->E1->text(), QStringLiteral("930,00"));
    ChooseProduct(line, Pkz12W);
    QTest::mouseClick(fixture.window->Btn1, Qt::LeftButton);
    QCOMPARE(total->text(), QStringLiteral("5"));

    QTest::keyClick(line->SE1, Qt::Key_Up);
    QCOMPARE(total->text(), QStringLiteral("1860,00"));
}

void MainWindowTest::minusWithOneLineLeavesTheTotal()
{
    ChooseProduct(Panel(1), Pkz2);
    TypeOver(fixture.window->Edit1, QStringLiteral("5"));
    QTest::mouseClick(fixture.window->Btn2, Qt::LeftButton);
    QCOMPARE(LineCount, 1);
    QCOMPARE(Panel(1)->E1->text(), QStringLiteral("810,00"));
    QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("5"));
}

void MainWindowTest::deliveryDateField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reads");

    QTest::newRow("empty") << "" << "  .  .    ";
    QTest::newRow("full") << "15092023" << "15.09.2023";
    QTest::newRow("day and month only") << "1509" << "15.09.    ";
    QTest::newRow("a digit too many") << "150920231" << "15.09.2023";
}

void MainWindowTest::deliveryDateField()
{
    QFETCH(QString, typed);
    QFETCH(QString, reads);

    TypeDeliveryDate(fixture.window, typed);
    QCOMPARE(fixture.window->DeliveryDateText(), reads);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
