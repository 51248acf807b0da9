#include "ui/AccessibleNames.h"

#include "catalogue/Catalogue.h"
#include "ui/QtText.h"
#include "ui/QuantitySpinBox.h"

#include <QWidget>

#include <array>
#include <string_view>

namespace kwaro::ui {

namespace {

// Which of a control's texts it also shows as its tool tip.
enum class ToolTip { None, Name, Description };

struct ControlTexts {
    std::string_view name;
    std::string_view description;
    ToolTip toolTip;
};

// In the order of WindowControl.
constexpr std::array<ControlTexts, 6> WindowControlTexts = {{
    {"Dodaj pozycję", "", ToolTip::Name},
    {"Usuń ostatnią pozycję", "", ToolTip::Name},
    {"Suma", "", ToolTip::None},
    {"Termin dostawy", "dzień.miesiąc.rok", ToolTip::None},
    {"Generuj zamówienie", "", ToolTip::None},
    {"KWARO", "", ToolTip::None},
}};

// In the order of LineControl; the name is followed by ", pozycja N". A
// threshold field is named after the label beside it; the quantity box's
// description is its range.
constexpr std::array<ControlTexts, 6> LineControlTexts = {{
    {"Produkt", "", ToolTip::None},
    {FixedText::ThresholdLabels[0], "", ToolTip::None},
    {FixedText::ThresholdLabels[1], "", ToolTip::None},
    {FixedText::ThresholdLabels[2], "", ToolTip::None},
    {"Ilość sztuk", "", ToolTip::Description},
    {"Cena netto", "", ToolTip::None},
}};

QString QuantityRange()
{
    return QStringLiteral("od %1 do %2").arg(QuantitySpinBox::Minimum).arg(QuantitySpinBox::Maximum);
}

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
    const ControlTexts &texts = WindowControlTexts.at(static_cast<std::size_t>(which));
    Apply(control, ToQString(texts.name), ToQString(texts.description), texts.toolTip);
}

void DescribeControl(QWidget *control, LineControl which, int lineNumber)
{
    const ControlTexts &texts = LineControlTexts.at(static_cast<std::size_t>(which));
    const QString name = QStringLiteral("%1, pozycja %2").arg(ToQString(texts.name)).arg(lineNumber);
    const QString description = which == LineControl::Quantity ? QuantityRange() : ToQString(texts.description);
    Apply(control, name, description, texts.toolTip);
}

}  // namespace kwaro::ui
