#pragma once
// The product selector of an order line: a drop-down list, without typing,
// of the 33 products (the list shared by all lines), no product chosen at
// first.
//
// A screen reader hears it by its name, "Produkt, pozycja 3", and the chosen
// product as its value. (Qt's own description of a drop-down list on Linux
// gives the chosen entry as its name, so every line would be "PKZ 2" or
// nothing; the selector describes itself instead.)

#include <QComboBox>

namespace kwaro::ui {

class ProductSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit ProductSelector(QWidget *parent = nullptr);
};

}  // namespace kwaro::ui
