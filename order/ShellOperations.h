#pragma once
// Everything the program hands to the file system and the desktop. No text
// ever becomes part of a command line: addresses and the document go to the
// desktop as URLs.

#include <QString>
#include <QUrl>

namespace kwaro::ShellOperations {

// Removes the file if it can; an absent or locked file is passed over.
void DeleteFileIgnoringResult(const QString &path);

// Opens the address in the desktop's web browser. False when the desktop
// has nothing to open it with.
[[nodiscard]] bool OpenWebAddress(const QUrl &address);

// Opens the order document in the desktop's text editor, as a file: URL of
// its absolute path, so the editor finds it whatever its own working
// directory is. False when the desktop has nothing to open it with.
[[nodiscard]] bool OpenOrderDocument(const QString &path);

}  // namespace kwaro::ShellOperations
