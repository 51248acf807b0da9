// The MSI package's own custom action, a DLL in the package's Binary table,
// never installed: Windows Installer loads it for the one moment it runs.
//
// RefuseWhileProgramRuns ends an installation, an upgrade, a repair or a
// removal before anything is changed while the program runs: it would
// replace or delete files the running program holds, and Windows Installer
// would then ask for a reboot (silently, schedule one) and leave files of
// two versions until it. Closing the program is never the package's to do:
// an order typed into it would be lost. The program holds its marks, two
// named mutexes, while it runs (ui/RunningMarkWindows.cpp): "Global\<id>"
// for the whole machine, "Local\<id>" in the user's session. The package
// names them and the message in two properties, so every text stays in the
// package's source:
//   KWARO_RUNNING_MARK      the id, "pl.kwaro.ProgramCennikowy"
//   KWARO_PROGRAM_RUNNING   the message: shown by msiexec's window, written
//                           to the log when quiet (/qn)
// The run then ends with ERROR_INSTALL_FAILURE, msiexec's exit code 1603.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

namespace {

// The texts are short: a name of a few words, a message of a few lines.
constexpr DWORD TextRoom = 2048;

// The property's value, or an empty text.
void ReadProperty(MSIHANDLE install, const wchar_t *name, wchar_t (&value)[TextRoom])
{
    DWORD length = TextRoom;
    if (MsiGetPropertyW(install, name, value, &length) != ERROR_SUCCESS)
        value[0] = L'\0';
}

// A mark another user's copy made is there even where this run may not
// open it.
bool MarkHeld(const wchar_t *space, const wchar_t *id)
{
    wchar_t name[TextRoom + 8];
    lstrcpyW(name, space);
    lstrcatW(name, L"\\");
    lstrcatW(name, id);
    const HANDLE mark = OpenMutexW(SYNCHRONIZE, FALSE, name);
    if (mark) {
        CloseHandle(mark);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall RefuseWhileProgramRuns(MSIHANDLE install)
{
    wchar_t id[TextRoom];
    ReadProperty(install, L"KWARO_RUNNING_MARK", id);
    if (id[0] == L'\0' || (!MarkHeld(L"Global", id) && !MarkHeld(L"Local", id)))
        return ERROR_SUCCESS;
    wchar_t text[TextRoom];
    ReadProperty(install, L"KWARO_PROGRAM_RUNNING", text);
    const MSIHANDLE message = MsiCreateRecord(1);
    MsiRecordSetStringW(message, 0, L"[1]");
    MsiRecordSetStringW(message, 1, text);
    MsiProcessMessage(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), message);
    MsiCloseHandle(message);
    return ERROR_INSTALL_FAILURE;
}
