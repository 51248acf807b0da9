#include "ui/Unit2.h"

#include "catalogue/Catalogue.h"
#include "catalogue/WindowTexts.h"
#include "catalogue/LinePrice.h"
#include "catalogue/NumberReading.h"
#include "catalogue/OptionRules.h"
#include "ui/AccessibleNames.h"
#include "ui/CheckBoxGroup.h"
#include "ui/DesignGeometry.h"
#include "ui/ErrorReport.h"
#include "ui/ProductSelector.h"
#include "ui/QtText.h"
#include "ui/QuantitySpinBox.h"
#include "ui/brand/MakerColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <array>

using kwaro::ui::CheckBoxGroup;
using kwaro::ui::DescribeControl;
using kwaro::ui::InGroupBoxClient;
using kwaro::ui::LineControl;
using kwaro::ui::MakeControl;
using kwaro::ui::ToQString;

namespace {

constexpr int PanelWidth = 874;
constexpr int PanelHeight = 128;

QLabel *MakeMaroonLabel(QWidget *parent, const char *name, const QRect &geometry, std::string_view text)
{
    auto *label = MakeControl<QLabel>(parent, name, geometry, ToQString(text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kwaro::brand::Maroon);
    label->setPalette(palette);
    label->hide();
    return label;
}

kwaro::GroupState ReadGroupState(const CheckBoxGroup *group)
{
    kwaro::GroupState state;
    state.count = std::min(group->count(), kwaro::MaxOptionItems);
    for (int p = 0; p < state.count; ++p) {
        state.ticked[p] = group->isChecked(p);
        state.enabled[p] = group->isItemEnabled(p);
    }
    return state;
}

void WriteGroupState(CheckBoxGroup *group, const kwaro::GroupState &state)
{
    for (int p = 0; p < state.count; ++p) {
        group->setChecked(p, state.ticked[p]);
        group->setItemEnabled(p, state.enabled[p]);
    }
}

kwaro::GroupTicks ReadTicks(const CheckBoxGroup *group)
{
    kwaro::GroupTicks ticks{};
    for (int p = 0; p < std::min(group->count(), kwaro::MaxOptionItems); ++p)
        ticks[p] = group->isChecked(p);
    return ticks;
}

void SetUpGroup(CheckBoxGroup *box, const kwaro::OptionGroup *group)
{
    if (!group)
        return;
    box->setCaption(ToQString(group->caption));
    for (const kwaro::OptionItem &item : group->items)
        box->addItem(ToQString(item.text));
    // Written directly: set-up ticks are not clicks, so no rule runs for them.
    WriteGroupState(box, kwaro::SetupState(*group));
    box->show();
}

}  // namespace

TForm2::TForm2(QWidget *parent, int lineNumber) : QWidget(parent)
{
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    resize(PanelWidth, PanelHeight);
    buildControls(lineNumber);
    connectHandlers();
}

void TForm2::buildControls(int lineNumber)
{
    namespace Text = kwaro::FixedText;

    Produkt =
        MakeControl<QGroupBox>(this, "Produkt", QRect(8, 1, 352, 120), ToQString(kwaro::WindowText::ProductCaption));
    CB1 = MakeControl<kwaro::ui::ProductSelector>(Produkt, "CB1", InGroupBoxClient(0, 38, 344, 23));
    DescribeControl(CB1, LineControl::Product, lineNumber);

    Opcje = MakeControl<QGroupBox>(this, "Opcje", QRect(376, 0, 322, 120), ToQString(Text::OptionsCaption));
    ChG1 = MakeControl<CheckBoxGroup>(Opcje, "ChG1", InGroupBoxClient(16, 0, 160, 97));
    ChG1->setCaption(ToQString(Text::OutputTypeCaption));
    ChG1->hide();
    ChG2 = MakeControl<CheckBoxGroup>(Opcje, "ChG2", InGroupBoxClient(184, 1, 132, 96));
    ChG2->setCaption(ToQString(Text::DisplayCaption));
    ChG2->hide();
    Edit1 = MakeControl<QLineEdit>(Opcje, "Edit1", InGroupBoxClient(6, 8, 40, 23));
    Edit2 = MakeControl<QLineEdit>(Opcje, "Edit2", InGroupBoxClient(6, 40, 40, 23));
    Edit3 = MakeControl<QLineEdit>(Opcje, "Edit3", InGroupBoxClient(6, 72, 40, 23));
    // 70 pixels rather than the designed 65: "Temp. 1 [°C]" needs 66.
    Label1 = MakeMaroonLabel(Opcje, "Label1", InGroupBoxClient(54, 12, 70, 15), Text::ThresholdLabels[0]);
    Label2 = MakeMaroonLabel(Opcje, "Label2", InGroupBoxClient(54, 44, 70, 15), Text::ThresholdLabels[1]);
    Label3 = MakeMaroonLabel(Opcje, "Label3", InGroupBoxClient(54, 76, 70, 15), Text::ThresholdLabels[2]);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->hide();
    DescribeControl(Edit1, LineControl::Threshold1, lineNumber);
    DescribeControl(Edit2, LineControl::Threshold2, lineNumber);
    DescribeControl(Edit3, LineControl::Threshold3, lineNumber);

    Sz1 = MakeControl<QGroupBox>(this, "Sz1", QRect(704, -1, 72, 120), ToQString(kwaro::WindowText::QuantityCaption));
    SE1 = MakeControl<kwaro::ui::QuantitySpinBox>(Sz1, "SE1", InGroupBoxClient(14, 41, 42, 23));
    DescribeControl(SE1, LineControl::Quantity, lineNumber);

    GroupBox1 =
        MakeControl<QGroupBox>(this, "GroupBox1", QRect(792, -1, 76, 120), ToQString(kwaro::WindowText::PriceCaption));
    // 7 pixels wider than designed, to the box's inner edge: the largest
    // line value, "251000,00", needs 57 pixels of text.
    E1 = MakeControl<QLineEdit>(GroupBox1, "E1", InGroupBoxClient(6, 40, 66, 23),
                                ToQString(kwaro::WindowText::StartingPrice));
    E1->setReadOnly(true);
    DescribeControl(E1, LineControl::Price, lineNumber);

    // The markers stand over the place of the second group, so they are made
    // after the options box to lie on top of it.
    // 104 pixels rather than the designed 96: "Cena na zapytanie" needs 100,
    // and the second group they stand over is hidden while they show.
    Label4 = MakeMaroonLabel(this, "Label4", QRect(568, 46, 104, 15), Text::PriceOnRequest);
    Label5 = MakeMaroonLabel(this, "Label5", QRect(568, 68, 104, 15), Text::PriceOnRequest);
    Label6 = MakeMaroonLabel(this, "Label6", QRect(568, 90, 104, 15), Text::PriceOnRequest);

    // The option items come in after the selector when a product is chosen.
    setTabOrder(CB1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, SE1);
    setTabOrder(SE1, E1);
}

void TForm2::connectHandlers()
{
    // A choice in the selector, also of the product the line already has:
    // the reset always runs before the set-up.
    connect(CB1, &QComboBox::activated, this, [this] {
        CB1Change();
        CB1Select();
    });
    connect(ChG1, &CheckBoxGroup::itemClicked, this, &TForm2::ChG1ItemClick);
    connect(ChG2, &CheckBoxGroup::itemClicked, this, &TForm2::ChG2ItemClick);
    // The text, not the value: a cleared box must be priced (and rejected)
    // too. The spin box reports only texts that make a value, and its editor
    // only texts the user typed, so both are heard; a text heard twice
    // writes the same price and changes nothing.
    connect(SE1, &QSpinBox::textChanged, this, &TForm2::SE1Change);
    connect(SE1->findChild<QLineEdit *>(), &QLineEdit::textChanged, this, &TForm2::SE1Change);
    // Left by Tab or a click with a text it refuses ("0"), the box puts its
    // quantity back silently; the price of "0" must not stay beside it.
    connect(SE1, &QAbstractSpinBox::editingFinished, this, &TForm2::SE1Change);
    connect(E1, &QLineEdit::textChanged, this, &TForm2::E1Change);
}

void TForm2::CB1Change()
{
    namespace Text = kwaro::FixedText;
    ChG1->hide();
    ChG2->hide();
    ChG1->clearItems();
    ChG2->clearItems();
    Opcje->setTitle(ToQString(Text::OptionsCaption));
    ChG1->setCaption(ToQString(Text::OutputTypeCaption));
    ChG2->setCaption(ToQString(Text::DisplayCaption));
    for (QWidget *control :
         std::initializer_list<QWidget *>{Edit1, Edit2, Edit3, Label1, Label2, Label3, Label4, Label5, Label6})
        control->hide();
}

void TForm2::CB1Select()
{
    if (const kwaro::Product *product = kwaro::FindProduct(CB1->currentIndex())) {
        SetUpGroup(ChG1, product->firstGroup);
        SetUpGroup(ChG2, product->secondGroup);
        if (product->thresholdCount > 0)
            Opcje->setTitle(ToQString(kwaro::FixedText::ThresholdsCaption));
        const std::array<std::pair<QLineEdit *, QLabel *>, kwaro::MaxThresholdFields> fields = {
            {{Edit1, Label1}, {Edit2, Label2}, {Edit3, Label3}}};
        for (int k = 0; k < product->thresholdCount; ++k) {
            fields[k].first->show();
            fields[k].second->show();
        }
        Label4->setVisible(product->markers.top);
        Label5->setVisible(product->markers.middle);
        Label6->setVisible(product->markers.bottom);
        // New items would otherwise join the window's tab order at its end.
        QWidget *previous = CB1;
        for (CheckBoxGroup *group : {ChG1, ChG2})
            for (int p = 0; p < group->count(); ++p) {
                setTabOrder(previous, group->item(p));
                previous = group->item(p);
            }
    }
    computeLinePrice();
}

void TForm2::ChG1ItemClick(int)
{
    kwaro::GroupState state = ReadGroupState(ChG1);
    kwaro::ApplyOptionRule(CB1->currentIndex(), kwaro::OptionGroupId::First, state);
    WriteGroupState(ChG1, state);
    computeLinePrice();
}

void TForm2::ChG2ItemClick(int)
{
    kwaro::GroupState state = ReadGroupState(ChG2);
    kwaro::ApplyOptionRule(CB1->currentIndex(), kwaro::OptionGroupId::Second, state);
    WriteGroupState(ChG2, state);
    computeLinePrice();
}

void TForm2::SE1Change() { computeLinePrice(); }

void TForm2::E1Change()
{
    // Read here, once per change, so a total over many lines reads no text.
    priceAmount_ = kwaro::ReadAmount(kwaro::ui::ToUtf8(E1->text()), kwaro::NumberFormat::Polish());
    emit priceChanged();
}

void TForm2::computeLinePrice()
{
    // The only error a line reports is its quantity's; once the quantity
    // reads again, its report goes.
    if (const auto error = ComputeLinePrice(CB1, SE1, E1, ChG1, ChG2))
        kwaro::ui::ReportError(window(), *error, SE1);
    else
        kwaro::ui::WithdrawMessage(window(), SE1);
}

kwaro::OrderLineSnapshot TForm2::Snapshot() const
{
    kwaro::OrderLineSnapshot line;
    line.product = CB1->currentIndex();
    line.productText = kwaro::ui::ToUtf8(CB1->currentText());
    line.ticks.first = ReadTicks(ChG1);
    line.ticks.second = ReadTicks(ChG2);
    line.thresholdTexts = {kwaro::ui::ToUtf8(Edit1->text()), kwaro::ui::ToUtf8(Edit2->text()),
                           kwaro::ui::ToUtf8(Edit3->text())};
    line.quantity = SE1->value();
    line.lineValueText = kwaro::ui::ToUtf8(E1->text());
    return line;
}

std::array<kwaro::GroupState, 2> TForm2::GroupStates() const { return {ReadGroupState(ChG1), ReadGroupState(ChG2)}; }

std::optional<QString> ComputeLinePrice(QComboBox *CB1, QSpinBox *SE1, QLineEdit *E1, CheckBoxGroup *ChG1,
                                        CheckBoxGroup *ChG2)
{
    const kwaro::LineTicks ticks{ReadTicks(ChG1), ReadTicks(ChG2)};
    const auto outcome =
        kwaro::LinePriceText(CB1->currentIndex(), ticks, kwaro::ui::ToUtf8(SE1->text()), kwaro::NumberFormat::Polish());
    if (outcome.error)
        return ToQString(*outcome.error);
    // An equal text is no change: the total is recomputed only on a real one.
    if (outcome.priceText) {
        const QString text = ToQString(*outcome.priceText);
        if (E1->text() != text)
            E1->setText(text);
    }
    return std::nullopt;
}
