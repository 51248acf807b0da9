// What a screen reader hears for each control of the real window, read the
// way it reads them, through the window's accessibility interfaces: role,
// name, description, tool tip and value, for a three-line order whose last line
// holds a sensor. Every shown control that takes the focus has a name made
// of words, and each message of the message box is an alert with its text.

#include "AccessibilityTestSupport.h"

#include "ui/ErrorReport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace kwaro::a11ytest;

namespace {

// "window/Btn1" for the window's own controls, "2/CB1" for line 2's
// selector, "2/ChG1/0" for the first item of line 2's first option group.
QWidget *Control(const TForm1 *window, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.at(0) == QLatin1String("window"))
        return window->findChild<QWidget *>(parts.at(1));
    const TForm2 *line = window->Line(parts.at(0).toInt());
    if (!line)
        return nullptr;
    auto *control = line->findChild<QWidget *>(parts.at(1));
    if (parts.size() == 3) {
        const auto *group = qobject_cast<const kwaro::ui::CheckBoxGroup *>(control);
        return group ? group->item(parts.at(2).toInt()) : nullptr;
    }
    return control;
}

// The typical order: "PKZ 2" x 2; "PKZ 6" with "RS-232" and "DMV 6a";
// "Czujnik PTC" with 1 m of cable, 130 °C, x 3; delivery on 15.09.2023.
void ComposeTypicalOrder(TForm1 *window)
{
    window->Btn1Click();
    window->Btn1Click();
    ChooseProduct(window->Line(1), Pkz2);
    window->Line(1)->SE1->setValue(2);
    ChooseProduct(window->Line(2), Pkz6);
    ClickItem(window->Line(2)->ChG1, 0);
    ClickItem(window->Line(2)->ChG2, 0);
    ChooseProduct(window->Line(3), CzujnikPtc);
    ClickItem(window->Line(3)->ChG2, 0);
    ClickItem(window->Line(3)->ChG2, 1);
    window->Line(3)->Edit1->setText(QStringLiteral("130"));
    window->Line(3)->SE1->setValue(3);
    QTest::keyClick(window->MaskEdit1, Qt::Key_Home);
    QTest::keyClicks(window->MaskEdit1, QStringLiteral("15092023"));
}

// Shown to the user: the interface and all those above it are visible.
bool Shown(QAccessibleInterface *iface)
{
    for (; iface; iface = iface->parent())
        if (iface->state().invisible)
            return false;
    return true;
}

bool HasWord(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
}

// Each shown control that takes the focus and has no word for a name, as
// "role 'name'".
void CollectUnnamed(QAccessibleInterface *iface, QStringList &unnamed)
{
    if (!iface || iface->state().invisible)
        return;
    if (iface->state().focusable && Shown(iface) && !HasWord(iface->text(QAccessible::Name)))
        unnamed.append(QStringLiteral("%1 '%2' (%3)")
                           .arg(int(iface->role()))
                           .arg(iface->text(QAccessible::Name))
                           .arg(iface->object() ? iface->object()->objectName() : QString()));
    for (int i = 0; i < iface->childCount(); ++i)
        CollectUnnamed(iface->child(i), unnamed);
}

}  // namespace

class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixture.setUp();
        ComposeTypicalOrder(fixture.window);
    }
    void cleanup() { fixture.tearDown(); }

    void eachControlAsAScreenReaderHearsIt_data();
    void eachControlAsAScreenReaderHearsIt();
    void everyShownFocusableControlHasAName_data();
    void everyShownFocusableControlHasAName();
    void deliveryDateReadsWhatIsTyped_data();
    void deliveryDateReadsWhatIsTyped();
    void messagesAreAlertsWithTheirText();

private:
    ActiveWindowFixture fixture;
};

void AccessibleNamesTest::eachControlAsAScreenReaderHearsIt_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("value");

    const auto row = [](const char *control, QAccessible::Role role, const QString &name,
                        const QString &description = QString(), const QString &toolTip = QString(),
                        const QString &value = QString()) {
        QTest::newRow(control) << QString::fromLatin1(control) << int(role) << name << description << toolTip
                               << value;
    };
    const QString add = QStringLiteral("Dodaj pozycję");
    const QString remove = QStringLiteral("Usuń ostatnią pozycję");
    // A tool tip is also the description of a control that has no other.
    row("window/Btn1", QAccessible::Button, add, add, add);
    row("window/Btn2", QAccessible::Button, remove, remove, remove);
    row("window/GB3", QAccessible::Grouping, "Suma");
    row("window/Edit1", QAccessible::EditableText, "Suma", {}, {}, "4144,00");
    row("window/GB4", QAccessible::Grouping, "Termin dostawy");
    row("window/Button1", QAccessible::Button, "Generuj zamówienie");
    row("window/MaskEdit1", QAccessible::EditableText, "Termin dostawy", "dzień.miesiąc.rok", {}, "15.09.2023");
    row("window/Image1", QAccessible::Graphic, "KWARO");

    const QString range = QStringLiteral("od 1 do 100");
    row("1/Produkt", QAccessible::Grouping, "Produkt");
    row("1/CB1", QAccessible::ComboBox, "Produkt, pozycja 1", {}, {}, "PKZ 2");
    row("1/SE1", QAccessible::SpinBox, "Ilość sztuk, pozycja 1", range, range, "2");
    row("1/E1", QAccessible::EditableText, "Cena netto, pozycja 1", {}, {}, "1620,00");

    row("2/CB1", QAccessible::ComboBox, "Produkt, pozycja 2", {}, {}, "PKZ 6");
    row("2/Opcje", QAccessible::Grouping, "Opcje dodatkowe");
    row("2/ChG1", QAccessible::Grouping, "Rodzaj wyjścia");
    row("2/ChG1/0", QAccessible::CheckBox, "RS-232");
    row("2/ChG1/1", QAccessible::CheckBox, "4-20mA");
    row("2/ChG2", QAccessible::Grouping, "Wyświetlacz");
    row("2/ChG2/0", QAccessible::CheckBox, "DMV 6a");
    row("2/SE1", QAccessible::SpinBox, "Ilość sztuk, pozycja 2", range, range, "1");
    row("2/E1", QAccessible::EditableText, "Cena netto, pozycja 2", {}, {}, "2359,00");

    row("3/CB1", QAccessible::ComboBox, "Produkt, pozycja 3", {}, {}, "Czujnik PTC");
    row("3/Opcje", QAccessible::Grouping, "Progi temperatur");
    row("3/ChG2", QAccessible::Grouping, "Długość przewodu");
    row("3/ChG2/0", QAccessible::CheckBox, "bez przewodu");
    row("3/ChG2/1", QAccessible::CheckBox, "1m");
    row("3/ChG2/2", QAccessible::CheckBox, "2m");
    row("3/Edit1", QAccessible::EditableText, "Temp. 1 [°C], pozycja 3", {}, {}, "130");
    row("3/Label1", QAccessible::StaticText, "Temp. 1 [°C]");
    row("3/Sz1", QAccessible::Grouping, "Ilość sztuk");
    row("3/SE1", QAccessible::SpinBox, "Ilość sztuk, pozycja 3", range, range, "3");
    row("3/GroupBox1", QAccessible::Grouping, "Cena netto");
    row("3/E1", QAccessible::EditableText, "Cena netto, pozycja 3", {}, {}, "165,00");
}

void AccessibleNamesTest::eachControlAsAScreenReaderHearsIt()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, toolTip);
    QFETCH(QString, value);

    QWidget *widget = Control(fixture.window, control);
    QVERIFY(widget);
    QVERIFY(widget->isVisibleTo(fixture.window));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QCOMPARE(widget->toolTip(), toolTip);
    QCOMPARE(iface->text(QAccessible::Value), value);
}

void AccessibleNamesTest::everyShownFocusableControlHasAName_data()
{
    QTest::addColumn<int>("removedLines");
    QTest::addColumn<int>("addedLines");

    QTest::newRow("the typical order") << 0 << 0;
    QTest::newRow("line 3 removed") << 1 << 0;
    // Line 3 comes again, fresh; lines 4 and 5 are new.
    QTest::newRow("line 3 removed, three lines added") << 1 << 3;
}

void AccessibleNamesTest::everyShownFocusableControlHasAName()
{
    QFETCH(int, removedLines);
    QFETCH(int, addedLines);
    TForm1 *window = fixture.window;
    for (int i = 0; i < removedLines; ++i)
        window->Btn2Click();
    for (int i = 0; i < addedLines; ++i)
        window->Btn1Click();

    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    QCOMPARE(unnamed, QStringList());
    // Each line's selector carries the number the line shows.
    for (int k = 1; k <= LineCount; ++k)
        QCOMPARE(QAccessible::queryAccessibleInterface(window->Line(k)->CB1)->text(QAccessible::Name),
                 QStringLiteral("Produkt, pozycja %1").arg(k));
}

void AccessibleNamesTest::deliveryDateReadsWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reading");

    // The mask's separators alone are no date: Qt would read "..".
    QTest::newRow("nothing typed") << "" << "";
    QTest::newRow("the day") << "15" << "15..";
    QTest::newRow("a whole date") << "15092023" << "15.09.2023";
}

// Read as a screen reader reads an editable text: its value and the text of
// its text interface, from the field cleared by the user's keys and typed
// anew.
void AccessibleNamesTest::deliveryDateReadsWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, reading);

    QLineEdit *field = fixture.window->MaskEdit1;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, typed);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Termin dostawy"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("dzień.miesiąc.rok"));
    QCOMPARE(iface->text(QAccessible::Value), reading);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), reading.size());
    QCOMPARE(text->text(0, text->characterCount()), reading);
    if (reading.isEmpty())
        QCOMPARE(text->cursorPosition(), 0);
    QVERIFY(iface->state().editable);
    QVERIFY(iface->editableTextInterface());
}

void AccessibleNamesTest::messagesAreAlertsWithTheirText()
{
    TForm1 *window = fixture.window;
    TForm2 *line = window->Line(1);
    line->SE1->setFocus();
    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line->SE1, Qt::Key_Backspace);
    QVERIFY(MessageShown(window));

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(MessageBox(window));
    QCOMPARE(box->role(), QAccessible::AlertMessage);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Błąd"));
    QCOMPARE(box->text(QAccessible::Description), QStringLiteral("\"\" is an invalid float"));

    // The same box, still shown, with a notice in it.
    const QString notice = QStringLiteral("Nie udało się otworzyć adresu:\nhttp://www.kwaro.pl/kon.html");
    kwaro::ui::ShowMessage(window, kwaro::ui::MessageKind::Notice, notice);
    QCOMPARE(QAccessible::queryAccessibleInterface(MessageBox(window)), box);
    QCOMPARE(box->role(), QAccessible::AlertMessage);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Informacja"));
    QCOMPARE(box->text(QAccessible::Description), notice);
}

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
