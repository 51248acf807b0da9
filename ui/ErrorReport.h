#pragma once
// Shows an error that ended an event handler. One box per window, reused and
// shown without taking the focus: a user who clears the quantity to type a
// new one goes on typing in the spin box, and a burst of errors never piles
// up a stack of boxes.

#include <QString>

class QWidget;

namespace kwaro::ui {

inline constexpr char ErrorReportName[] = "ErrorReport";

void ReportError(QWidget *window, const QString &message);

}  // namespace kwaro::ui
