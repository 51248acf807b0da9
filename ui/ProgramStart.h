#pragma once
// What depends on how the program was started: where the answer to its
// command line goes, and which folder its order document goes into.
//
// On Windows a program started from a console (cmd, PowerShell) answers
// there and writes the document into the console's current folder, as on
// Linux. Started from the Start menu or Explorer it has no console: the
// answer shows in a message box, and the document goes into the user's own
// Documents folder, since the working directory is then the program's
// folder under Program Files, which a user cannot write.
//
// Elsewhere a program always has a terminal, or the desktop's log, for its
// output, and a desktop entry starts it in the home folder, so the working
// directory holds the document.

#include <QString>

namespace kwaro::ui {

// Shows --help, --version or a refusal of the command line: `isError` for a
// refusal, which goes to the standard error and shows as an error.
void ShowCommandLineAnswer(const QString &text, bool isError);

// The folder for the order documents of this run; empty for the current
// working directory. Called once the application exists.
QString DocumentFolderForThisStart();

}  // namespace kwaro::ui
