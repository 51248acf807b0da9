#pragma once
// What a screen reader says for each control: its name, a description where
// the name alone does not tell how to fill it in, and the tool tip of the
// controls whose caption is only a sign. The captions on screen stay as they
// are; only these texts are added.
//
// A control of an order line carries the line's number, because every line
// has the same captions: in a five-line order the selector of line 3 is
// "Produkt, pozycja 3". A line keeps its number while it exists, since lines
// are added and removed only at the end.

class QWidget;

namespace kwaro::ui {

enum class WindowControl { AddLine, RemoveLine, Total, DeliveryDate, GenerateOrder, Logo };

enum class LineControl { Product, Threshold1, Threshold2, Threshold3, Quantity, Price };

void DescribeControl(QWidget *control, WindowControl which);
void DescribeControl(QWidget *control, LineControl which, int lineNumber);

}  // namespace kwaro::ui
