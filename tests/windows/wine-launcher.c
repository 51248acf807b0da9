/*
 * How run-under-wine.sh starts a test program under Wine: sets the
 * environment the program is to see, starts it, waits for it and returns
 * its exit status.
 *
 *   wine wine-launcher.exe STARTED_FILE [NAME=VALUE ...] -- PROGRAM [ARGUMENT ...]
 *
 * Why not cmd.exe with a batch file, as before: when Wine fails to create
 * the process, cmd.exe prints "not recognized as an internal or external
 * command" and sets 9009, which the caller cannot tell from a test that ran
 * and failed. Here a start that failed is said as such, with Windows' error,
 * and STARTED_FILE tells the caller which case it has: the program's process
 * id is written into it once the program exists (suspended, before it runs a
 * single instruction of its own), so an empty file after the launcher
 * returned means the program never ran, whether this launcher or its child
 * failed to start. Only that case may be tried again.
 *
 * Wine hands no QT_* variable of the Linux side to Windows programs, so the
 * caller passes them here as NAME=VALUE. Arguments reach PROGRAM as given:
 * each is quoted again the way the C runtime splits a command line.
 *
 * Exit status: PROGRAM's; 125 when PROGRAM did not start (then STARTED_FILE
 * stays empty); 126 for a wrong command line.
 */
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

enum { not_started = 125, bad_usage = 126 };

/* One line on stderr, in UTF-8 for the Linux side that reads it (the C
   runtime's own wide output drops what its "C" locale cannot convert). */
static void say(const wchar_t *format, ...)
{
    wchar_t line[2048] = L"wine-launcher: ";
    size_t prefix = wcslen(line);
    va_list arguments;
    va_start(arguments, format);
    _vsnwprintf(line + prefix, sizeof line / sizeof *line - prefix - 2, format, arguments);
    va_end(arguments);
    line[sizeof line / sizeof *line - 2] = L'\0';
    wcscat(line, L"\n");
    char bytes[3 * sizeof line / sizeof *line];
    int length = WideCharToMultiByte(CP_UTF8, 0, line, -1, bytes, sizeof bytes, NULL, NULL);
    DWORD written;
    if (length > 1) WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes, (DWORD)length - 1, &written, NULL);
}

static void say_error(const wchar_t *what, DWORD error)
{
    wchar_t text[512] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, error, 0, text,
                   sizeof text / sizeof *text, NULL);
    size_t length = wcslen(text);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = L'\0';
    say(L"%ls: error %lu (%ls)", what, (unsigned long)error, text);
}

/* Appends one argument to a command line so that the C runtime (and
   CommandLineToArgvW) splits it back into the same text: quoted when it is
   empty or holds a blank or a quote; a quote and the backslashes before it
   escaped, and so are backslashes before the closing quote. */
static wchar_t *append_argument(wchar_t *out, const wchar_t *argument)
{
    if (*argument && !wcspbrk(argument, L" \t\n\v\"")) {
        size_t length = wcslen(argument);
        wmemcpy(out, argument, length);
        return out + length;
    }
    *out++ = L'"';
    for (const wchar_t *p = argument;; ++p) {
        size_t backslashes = 0;
        while (*p == L'\\') {
            ++backslashes;
            ++p;
        }
        if (*p == L'\0') {
            for (size_t i = 0; i < 2 * backslashes; ++i) *out++ = L'\\';
            break;
        }
        if (*p == L'"') {
            for (size_t i = 0; i < 2 * backslashes + 1; ++i) *out++ = L'\\';
        } else {
            for (size_t i = 0; i < backslashes; ++i) *out++ = L'\\';
        }
        *out++ = *p;
    }
    *out++ = L'"';
    return out;
}

static BOOL write_started(const wchar_t *path, DWORD process_id)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    char text[16];
    int length = snprintf(text, sizeof text, "%lu\n", (unsigned long)process_id);
    DWORD written = 0;
    BOOL ok = WriteFile(file, text, (DWORD)length, &written, NULL) && written == (DWORD)length;
    return CloseHandle(file) && ok;
}

int wmain(int argc, wchar_t **argv)
{
    int separator = 2;
    while (separator < argc && wcscmp(argv[separator], L"--") != 0) ++separator;
    if (argc < 2 || separator + 1 >= argc) {
        say(L"usage: wine-launcher.exe STARTED_FILE [NAME=VALUE ...] -- PROGRAM [ARGUMENT ...]");
        return bad_usage;
    }
    const wchar_t *started_file = argv[1];

    for (int i = 2; i < separator; ++i) {
        wchar_t *equals = wcschr(argv[i], L'=');
        if (!equals || equals == argv[i]) {
            say(L"not NAME=VALUE: %ls", argv[i]);
            return bad_usage;
        }
        *equals = L'\0';
        BOOL ok = SetEnvironmentVariableW(argv[i], equals + 1);
        *equals = L'=';
        if (!ok) {
            say_error(argv[i], GetLastError());
            return bad_usage;
        }
    }

    /* Each character at most doubled by escaping, plus quotes and blanks. */
    size_t size = 1;
    for (int i = separator + 1; i < argc; ++i) size += 2 * wcslen(argv[i]) + 3;
    wchar_t *command_line = HeapAlloc(GetProcessHeap(), 0, size * sizeof *command_line);
    if (!command_line) {
        say(L"out of memory");
        return not_started;
    }
    wchar_t *end = command_line;
    for (int i = separator + 1; i < argc; ++i) {
        if (i > separator + 1) *end++ = L' ';
        end = append_argument(end, argv[i]);
    }
    *end = L'\0';

    /* A job that ends the program when this launcher ends, so that a test
       whose launcher is killed (CTest's timeout) does not run on unseen.
       Without it the program still runs; the session's end stops it. */
    HANDLE job = CreateJobObjectW(NULL, NULL);
    if (job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {0};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
            CloseHandle(job);
            job = NULL;
        }
    }

    STARTUPINFOW startup = {.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(argv[separator + 1], command_line, NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL, &startup,
                        &process)) {
        DWORD error = GetLastError();
        say_error(argv[separator + 1], error);
        say(L"the program did not start");
        return not_started;
    }
    if (job && !AssignProcessToJobObject(job, process.hProcess)) {
        CloseHandle(job);
        job = NULL;
    }
    if (!write_started(started_file, process.dwProcessId)) {
        say_error(started_file, GetLastError());
        TerminateProcess(process.hProcess, not_started);
        say(L"the program did not start");
        return not_started;
    }
    if (ResumeThread(process.hThread) == (DWORD)-1) {
        say_error(L"ResumeThread", GetLastError());
        TerminateProcess(process.hProcess, not_started);
        DeleteFileW(started_file);
        say(L"the program did not start");
        return not_started;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = not_started;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    if (job) CloseHandle(job);
    return (int)status;
}
