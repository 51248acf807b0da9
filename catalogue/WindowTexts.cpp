#include "catalogue/WindowTexts.h"

#include "catalogue/Catalogue.h"

#include <algorithm>
#include <iterator>

namespace kwaro {
namespace {

template <typename Control>
struct TextRow {
    Control control;
    std::string_view name;
    std::string_view description;
    ToolTip toolTip;
};

constexpr TextRow<WindowControl> WindowControlTexts[] = {
    {WindowControl::AddLine, "Dodaj pozycję", "", ToolTip::Name},
    {WindowControl::RemoveLine, "Usuń ostatnią pozycję", "", ToolTip::Name},
    {WindowControl::Total, WindowText::TotalCaption, "", ToolTip::None},
    {WindowControl::DeliveryDate, WindowText::DeliveryDateCaption, "dzień.miesiąc.rok", ToolTip::None},
    {WindowControl::GenerateOrder, WindowText::GenerateOrderCaption, "", ToolTip::None},
    {WindowControl::Logo, "KWARO", "", ToolTip::None},
};

// The name is followed by ", pozycja N". A threshold field is named after
// the label beside it; the quantity box's description is its range (below).
constexpr TextRow<LineControl> LineControlTexts[] = {
    {LineControl::Product, WindowText::ProductCaption, "", ToolTip::None},
    {LineControl::Threshold1, FixedText::ThresholdLabels[0], "", ToolTip::None},
    {LineControl::Threshold2, FixedText::ThresholdLabels[1], "", ToolTip::None},
    {LineControl::Threshold3, FixedText::ThresholdLabels[2], "", ToolTip::None},
    {LineControl::Quantity, WindowText::QuantityCaption, "", ToolTip::Description},
    {LineControl::Price, WindowText::PriceCaption, "", ToolTip::None},
};

template <typename Control, std::size_t Count>
const TextRow<Control> &RowOf(const TextRow<Control> (&table)[Count], Control which)
{
    return *std::find_if(std::begin(table), std::end(table), [which](const auto &row) { return row.control == which; });
}

std::string WithLineNumber(std::string_view name, int lineNumber)
{
    return std::string(name) + ", pozycja " + std::to_string(lineNumber);
}

}  // namespace

ControlTexts TextsOf(WindowControl control)
{
    const auto &row = RowOf(WindowControlTexts, control);
    return {std::string(row.name), std::string(row.description), row.toolTip};
}

ControlTexts TextsOf(LineControl control, int lineNumber)
{
    const auto &row = RowOf(LineControlTexts, control);
    std::string description(row.description);
    if (control == LineControl::Quantity)
        description = "od " + std::to_string(Quantity::Minimum) + " do " + std::to_string(Quantity::Maximum);
    return {WithLineNumber(row.name, lineNumber), description, row.toolTip};
}

std::string LineGroupName(std::string_view caption, int lineNumber) { return WithLineNumber(caption, lineNumber); }

}  // namespace kwaro
