#pragma once
// The order line panel: the editor of one order line. It only reads its
// controls and writes results; what a choice or a tick means is decided by
// the catalogue core.

#include "catalogue/NumberReading.h"
#include "catalogue/OptionRules.h"
#include "order/OrderSnapshot.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kwaro::ui {
class CheckBoxGroup;
}

class TForm2 : public QWidget
{
    Q_OBJECT

public:
    // `lineNumber` is the line's number as shown, 1 for the first line; the
    // controls' names for a screen reader carry it.
    TForm2(QWidget *parent, int lineNumber);

    // The line as the order document needs it.
    kwaro::OrderLineSnapshot Snapshot() const;
    // Both option groups' ticks and enabled flags, which an order's link
    // carries beside the snapshot.
    std::array<kwaro::GroupState, 2> GroupStates() const;
    // The price field's text as an amount, read when the text was written;
    // empty when it cannot be read.
    const std::optional<kwaro::FixedAmount> &PriceAmount() const { return priceAmount_; }

    QGroupBox *Produkt;
    QComboBox *CB1;
    QGroupBox *Opcje;
    kwaro::ui::CheckBoxGroup *ChG1;
    kwaro::ui::CheckBoxGroup *ChG2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QGroupBox *Sz1;
    QSpinBox *SE1;
    QGroupBox *GroupBox1;
    QLineEdit *E1;

public slots:
    void CB1Change();
    void CB1Select();
    void ChG1ItemClick(int position);
    void ChG2ItemClick(int position);
    void SE1Change();
    void E1Change();

signals:
    // The price field's text has really changed; the window sums the lines.
    void priceChanged();

private:
    std::optional<kwaro::FixedAmount> priceAmount_ = 0;  // "0,00"

    void buildControls(int lineNumber);
    void connectHandlers();
    void computeLinePrice();
};

// Prices one line from its controls and writes the price field, or leaves it
// as it is (no product chosen, or a rejected quantity). Returns the error
// message of a rejected quantity text.
[[nodiscard]] std::optional<QString> ComputeLinePrice(QComboBox *CB1, QSpinBox *SE1, QLineEdit *E1,
                                                      kwaro::ui::CheckBoxGroup *ChG1, kwaro::ui::CheckBoxGroup *ChG2);
