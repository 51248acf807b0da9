#pragma once
// The window's one message box, for an error that ended an event handler and
// for a notice the user must read (a document or an address the desktop
// could not open). Reused and shown without taking the focus: a user who
// clears the quantity to type a new one goes on typing in the spin box, and a
// burst of errors never piles up a stack of boxes.
//
// Without a mouse: Esc anywhere in the main window closes the box, and an
// error closes itself once what caused it is mended (see WithdrawMessage).
// The box stands beside the window, where it covers none of its controls,
// and a screen reader announces each message as an alert with its text.

#include <QString>

class QObject;
class QWidget;

namespace kwaro::ui {

inline constexpr char ErrorReportName[] = "ErrorReport";

enum class MessageKind { Error, Notice };

// `source`, when given, is the control whose text caused the message.
void ShowMessage(QWidget *window, MessageKind kind, const QString &message, const QObject *source = nullptr);

inline void ReportError(QWidget *window, const QString &message, const QObject *source = nullptr)
{
    ShowMessage(window, MessageKind::Error, message, source);
}

// Closes the box if the message it shows came from `source`: a quantity
// that reads again takes its own error away, and no other message.
void WithdrawMessage(QWidget *window, const QObject *source);

}  // namespace kwaro::ui
