#pragma once
// The main window: a scrolling stack of order line panels, "+" and "-" to
// add and remove the last line, the total, the delivery date with the button
// that writes the order document, the logo and the documentation menu.

#include "catalogue/NumberReading.h"
#include "order/OrderSnapshot.h"

#include <QMainWindow>

#include <optional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class TForm2;

namespace kwaro::ui {
class ScrollingClientArea;
}

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window from its design and runs FormCreate.
    TForm1();
    ~TForm1() override;

    // Line k, 1 to LineCount; nullptr outside.
    TForm2 *Line(int k) const;
    // The delivery date field's text with blanks where nothing was typed:
    // "  .  .    " when empty, "15.09.2023" when full.
    QString DeliveryDateText() const;
    kwaro::OrderSnapshot Snapshot() const;

    kwaro::ui::ScrollingClientArea *ClientArea() const { return clientArea_; }

    QAbstractButton *Btn1;
    QAbstractButton *Btn2;
    QGroupBox *GB3;
    QLineEdit *Edit1;
    QGroupBox *GB4;
    QAbstractButton *Button1;
    QLineEdit *MaskEdit1;
    QLabel *Image1;

public slots:
    void Btn1Click();
    void Btn2Click();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void placeOnScreen();
    void FormCreate();
    void FormClose();
    TForm2 *createLinePanel(int top);
    void countLines();
    void applyLayoutRule(int lines);
    void setScrollRangeFromLayout();

    kwaro::ui::ScrollingClientArea *clientArea_;
    // Line k is lines_[k - 1]: the window keeps its lines in order, so no
    // line is ever searched for among the widgets.
    std::vector<TForm2 *> lines_;
};

// The program's one main window and its number of order lines.
extern TForm1 *Form1;
extern int LineCount;

// Sums the price fields of lines 1..LineCount into the total field. Stops at
// the first unreadable price text, reports it and returns nothing; the field
// then holds the total of the lines before it.
std::optional<kwaro::FixedAmount> RecalcTotal();
