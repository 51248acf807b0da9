/*
 * What a Windows user's other programs do to the installer's files, for
 * tests/windows/installer-own-files-under-wine.sh:
 *
 *   wine file-holder.exe short PATH    prints PATH's short name, as Windows
 *                                      made it ("C:\PROGRA~1" on Windows,
 *                                      a hashed one under Wine)
 *   wine file-holder.exe hold PATH     opens PATH as an editor or a virus
 *                                      scanner may, sharing reading and
 *                                      writing but not deletion (so it can
 *                                      be neither moved nor deleted),
 *                                      prints "held", and keeps it open
 *                                      until its standard input ends
 *
 * Exit status 0; 1 when PATH cannot be named or opened.
 */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && wcscmp(argv[1], L"short") == 0) {
        wchar_t name[MAX_PATH];
        if (!GetShortPathNameW(argv[2], name, MAX_PATH))
            return 1;
        wprintf(L"%ls\n", name);
        return 0;
    }
    if (argc == 3 && wcscmp(argv[1], L"hold") == 0) {
        HANDLE file = CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, NULL);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        printf("held\n");
        fflush(stdout);
        char buffer[64];
        DWORD read;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, NULL) && read > 0) {
        }
        CloseHandle(file);
        return 0;
    }
    fwprintf(stderr, L"usage: file-holder.exe short PATH | hold PATH\n");
    return 1;
}
