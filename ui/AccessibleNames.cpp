/*
 * Sets the accessible name, description and tool tip of a widget from two constant tables, one for
 * the window's own controls and one for those repeated on each order line. Both overloads look up
 * the row of the control, turn its texts into QString and hand them to one shared setter. The line
 * version also works the line number into the name and computes the quantity description from the
 * spin box's limits.
 */
#include "ui/AccessibleNames.h"

#include "catalogue/Catalogue.h"
#include "ui/QtText.h"
#include "ui/QuantitySpinBox.h"

#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace kwaro::ui {

namespace {

// Which of a control's texts it also shows as its tool tip.
enum class ToolTip { None, Name, Description };

// One table row. CONTROL is the key that is searched for, so the order of the rows does not
// matter.
template <typename Control>
struct ControlTexts {
    Control control;
    std::string_view name;
    std::string_view description;
    ToolTip toolTip;
};

constexpr ControlTexts<WindowControl> WindowControlTexts[] = {
    {WindowControl::AddLine, "Dodaj pozycję", "", ToolTip::Name},
    {WindowControl::RemoveLine, "Usuń ostatnią pozycję", "", ToolTip::Name},
    {WindowControl::Total, "Suma", "", ToolTip::None},
    {WindowControl::DeliveryDate, "Termin dostawy", "dzień.miesiąc.rok", ToolTip::None},
    {WindowControl::GenerateOrder, "Generuj zamówienie", "", ToolTip::None},
    {WindowControl::Logo, "KWARO", "", ToolTip::None},
};

// The name is followed by ", pozycja N". A threshold field is named after
// the label beside it; the quantity box's description is its range (below).
constexpr ControlTexts<LineControl> LineControlTexts[] = {
    {LineControl::Product, "Produkt", "", ToolTip::None},
    {LineControl::Threshold1, FixedText::ThresholdLabels[0], "", ToolTip::None},
    {LineControl::Threshold2, FixedText::ThresholdLabels[1], "", ToolTip::None},
    {LineControl::Threshold3, FixedText::ThresholdLabels[2], "", ToolTip::None},
    {LineControl::Quantity, "Ilość sztuk", "", ToolTip::Description},
    {LineControl::Price, "Cena netto", "", ToolTip::None},
};

// The search result is dereferenced without a test for the end, so every enumerator passed in must
// have a row in its table. A new control needs its row together with its enumerator.
template <typename Control, std::size_t Count>
const ControlTexts<Control> &TextsOf(const ControlTexts<Control> (&table)[Count], Control which)
{
    return *std::find_if(std::begin(table), std::end(table), [which](const auto &row) { return row.control == which; });
}

// Built from the spin box's own constants, so the spoken range follows a change of the limits.
QString QuantityRange()
{
    return QStringLiteral("od %1 do %2").arg(QuantitySpinBox::Minimum).arg(QuantitySpinBox::Maximum);
}

// With ToolTip::None the widget's tool tip is left as it was, not cleared.
void Apply(QWidget *control, const QString &name, const QString &description, ToolTip toolTip)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    if (toolTip == ToolTip::Name)
        control->setToolTip(name);
    else if (toolTip == ToolTip::Description)
        control->setToolTip(description);
}

}  // namespace

void DescribeControl(QWidget *control, WindowControl which)
{
    const auto &texts = TextsOf(WindowControlTexts, which);
    Apply(control, ToQString(texts.name), ToQString(texts.description), texts.toolTip);
}

void DescribeControl(QWidget *control, LineControl which, int lineNumber)
{
    const auto &texts = TextsOf(LineControlTexts, which);
    const QString name = QStringLiteral("%1, pozycja %2").arg(ToQString(texts.name)).arg(lineNumber);
    // The table cannot hold this text, since it is put together at run time; the row's
    // ToolTip::Description then shows the range as the tool tip too.
    const QString description = which == LineControl::Quantity ? QuantityRange() : ToQString(texts.description);
    Apply(control, name, description, texts.toolTip);
}

}  // namespace kwaro::ui
