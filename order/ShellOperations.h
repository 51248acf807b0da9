#pragma once
// Everything the program hands to the file system and the desktop. None of
// these report a result: a missing file or a desktop that opens nothing is
// passed over, and no text ever becomes part of a command line.

#include <QString>
#include <QUrl>

namespace kwaro::ShellOperations {

// Removes the file if it can; an absent or locked file is passed over.
void DeleteFileIgnoringResult(const QString &path);

// Opens the address in the desktop's web browser.
void OpenWebAddress(const QUrl &address);
void OpenWebAddress(const QString &address);

// Opens the order document in the desktop's text editor, as a file: URL of
// its absolute path, so the editor finds it whatever its own working
// directory is.
void OpenOrderDocument(const QString &path);

}  // namespace kwaro::ShellOperations
