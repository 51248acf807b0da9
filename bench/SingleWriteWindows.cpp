/*
 * Converts the path to UTF-16, then creates, writes and closes the file, replacing one that
 * exists. The handle is closed before the results are judged, so a failed write does not leak it.
 */
#include "bench/SingleWrite.h"

#include <windows.h>

namespace kwaro::bench {

namespace {

// The path as Windows' wide calls take it (the caller's is UTF-8).
std::wstring WidePath(const std::string &path)
{
    // The first call only measures; the size passed leaves out the terminator, which the wstring
    // adds itself.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return wide;
}

}  // namespace

bool CreateWriteClose(const std::string &path, std::string_view bytes)
{
    const std::wstring wide = WidePath(path);
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    const BOOL closed = CloseHandle(file);
    return wrote && closed && written == bytes.size();
}

}  // namespace kwaro::bench
