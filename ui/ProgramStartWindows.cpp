// Started on Windows: from a console, or from the Start menu and Explorer.
// A program built for the window subsystem gets no console of its own; it
// finds its parent's by attaching to it, and output handed to it (a pipe, a
// file: "kwaro.exe --help > pomoc.txt") as its standard handles.

#include "ui/ApplicationIdentity.h"
#include "ui/ProgramStart.h"

#include <QStandardPaths>

#include <windows.h>

namespace kwaro::ui {

namespace {

// A standard handle the parent gave the program: a console, a pipe or a
// file. A program started from Explorer has none.
HANDLE GivenHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return nullptr;
    return handle;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

bool AttachToParentConsole()
{
    return AttachConsole(ATTACH_PARENT_PROCESS) != 0 || GetLastError() == ERROR_ACCESS_DENIED;
}

bool WriteToConsole(HANDLE console, const QString &text)
{
    // Unicode straight to the console: its own code page (852 on a Polish
    // system) would garble "ą" and "ł" given ANSI bytes.
    const QString lines = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    DWORD written = 0;
    return WriteConsoleW(console, reinterpret_cast<const wchar_t *>(lines.utf16()), DWORD(lines.size()), &written,
                         nullptr) != 0;
}

bool WriteToHandle(HANDLE handle, const QString &text)
{
    if (IsConsole(handle))
        return WriteToConsole(handle, text);
    // A pipe or a file reads as the system's other programs write: ANSI.
    const QByteArray bytes = QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toLocal8Bit();
    DWORD written = 0;
    return WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr) != 0 &&
           written == DWORD(bytes.size());
}

bool WriteToParentConsole(const QString &text)
{
    if (!AttachToParentConsole())
        return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return false;
    // The console's prompt came back when the program started (it does not
    // wait for a windowed program): the answer starts on a line of its own.
    const bool written = WriteToConsole(console, QLatin1Char('\n') + text);
    CloseHandle(console);
    return written;
}

void ShowInMessageBox(const QString &text, bool isError)
{
    const QString title = QLatin1String(identity::DisplayName);
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                reinterpret_cast<const wchar_t *>(title.utf16()),
                MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace

void ShowCommandLineAnswer(const QString &text, bool isError)
{
    if (const HANDLE given = GivenHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE))
        if (WriteToHandle(given, text))
            return;
    if (WriteToParentConsole(text))
        return;
    ShowInMessageBox(text, isError);
}

QString DocumentFolderForThisStart()
{
    if (GivenHandle(STD_OUTPUT_HANDLE) || GivenHandle(STD_ERROR_HANDLE))
        return QString();
    if (AttachToParentConsole()) {
        // Only asked: a window tied to the console would end with it.
        FreeConsole();
        return QString();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace kwaro::ui
