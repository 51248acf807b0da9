#pragma once
// The window's one message box, for an error that ended an event handler and
// for a notice the user must read (a document or an address the desktop
// could not open). Reused and shown without taking the focus: a user who
// clears the quantity to type a new one goes on typing in the spin box, and a
// burst of errors never piles up a stack of boxes.

#include <QString>

class QWidget;

namespace kwaro::ui {

inline constexpr char ErrorReportName[] = "ErrorReport";

enum class MessageKind { Error, Notice };

void ShowMessage(QWidget *window, MessageKind kind, const QString &message);

inline void ReportError(QWidget *window, const QString &message)
{
    ShowMessage(window, MessageKind::Error, message);
}

}  // namespace kwaro::ui
