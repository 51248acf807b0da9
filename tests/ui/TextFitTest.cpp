// Every text of the window is shown whole: captions, option items, labels,
// markers and the product names in the closed selector fit the room the
// style gives them, for every product a line can hold. The designed sizes
// leave little room, so a wider interface font clips texts.

#include "UiTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>

using namespace kwaro::uitest;

namespace {

// The message carries both widths, so a failure shows by how many pixels a text overruns its room.
// Problems are collected as texts like this one, not asserted one by one, so a single run lists
// them all.
QString Describe(const QWidget *control, const QString &text, int needed, int room)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(control->objectName(), text).arg(needed).arg(room);
}

// A text exactly as wide as its room passes: 60 px in 60 px fits, 61 px in 60 px is reported. The
// room is the contents rectangle, so the label's frame and margins are already taken off.
void CheckLabel(const QLabel *label, QStringList &clipped)
{
    if (label->text().isEmpty())
        return;
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    const int room = label->contentsRect().width();
    if (needed > room)
        clipped += Describe(label, label->text(), needed, room);
}

// The button does not expose the room for its caption, so the style is asked for it with an option
// filled in by hand. The option has to match the real button, or the rectangle belongs to some
// other one.
void CheckPushButton(const QPushButton *button, QStringList &clipped)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (needed > contents.width())
        clipped += Describe(button, button->text(), needed, contents.width());
}

void CheckCheckBox(const QCheckBox *box, QStringList &clipped)
{
    // The text is drawn from the left of the room right of the indicator.
    QStyleOptionButton option;
    // Copies the box's rectangle, state and font metrics into the option; without it the style
    // would measure an empty rectangle.
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int needed = box->fontMetrics().horizontalAdvance(box->text());
    if (needed > contents.width())
        clipped += Describe(box, box->text(), needed, contents.width());
}

// An untitled group is skipped. For the others the style places the title from its text and
// alignment, so both must be set before the rectangle is asked for.
void CheckGroupTitle(const QGroupBox *box, QStringList &clipped)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = box->fontMetrics().horizontalAdvance(box->title());
    // Two ways to fail: the style lets the title's rectangle run past the box, or it cuts the
    // rectangle down to less than the text needs. The room reported runs from the title's left
    // edge to the box's right edge.
    if (!box->rect().contains(label) || label.width() < needed)
        clipped += Describe(box, box->title(), needed, box->width() - label.left());
}

void CheckSelector(const QComboBox *selector, QStringList &clipped)
{
    QStyleOptionComboBox option;
    option.initFrom(selector);
    option.editable = selector->isEditable();
    option.frame = selector->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field =
        selector->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector);
    // Every item is measured, not only the current one, because any of them can end up in the
    // closed field.
    for (int k = 0; k < selector->count(); ++k) {
        const QString text = selector->itemText(k);
        const int needed = selector->fontMetrics().horizontalAdvance(text);
        if (needed > field.width())
            clipped += Describe(selector, text, needed, field.width());
    }
}

// The texts now shown under `root` that do not fit their room.
QStringList ClippedTexts(const QWidget *root)
{
    QStringList clipped;
    // The search goes down through all levels, so controls inside groups are reached too, but the
    // root itself is not among its own children and is not checked.
    for (const QWidget *control : root->findChildren<QWidget *>()) {
        // Visibility is judged relative to the window, so this works although these tests never
        // show it; controls that are hidden at the moment are left out.
        if (!Shown(control))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            CheckLabel(label, clipped);
        else if (const auto *button = qobject_cast<const QPushButton *>(control))
            CheckPushButton(button, clipped);
        else if (const auto *box = qobject_cast<const QCheckBox *>(control))
            CheckCheckBox(box, clipped);
        else if (const auto *selector = qobject_cast<const QComboBox *>(control))
            CheckSelector(selector, clipped);
        if (const auto *group = qobject_cast<const QGroupBox *>(control))
            CheckGroupTitle(group, clipped);
    }
    return clipped;
}

}  // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void windowTextsFitAtStart();
    void lineTextsFitForEveryProduct();

private:
    WindowFixture fixture;
};

void TextFitTest::windowTextsFitAtStart()
{
    const QStringList clipped = ClippedTexts(fixture.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// Goes through the products on one and the same line and measures after each choice, since the
// choice decides which texts the line shows. The assertion waits until the end, so one run names
// the clipped texts of all products.
void TextFitTest::lineTextsFitForEveryProduct()
{
    TForm2 *line = Panel(1);
    QStringList clipped;
    for (int product = 0; product < line->CB1->count(); ++product) {
        ChooseProduct(line, product);
        clipped += ClippedTexts(line);
    }
    // A text that is clipped in the same control for several products gives the same message each
    // time; one copy is enough.
    clipped.removeDuplicates();
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
