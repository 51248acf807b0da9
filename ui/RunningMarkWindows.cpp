// The running program's marks on Windows: two named mutexes, never owned,
// only held open (see RunningMark.h).

#include "ui/RunningMark.h"

#include "ui/ApplicationIdentity.h"

#include <windows.h>

#include <sddl.h>

#include <iterator>
#include <string>

namespace kwaro::ui {

namespace {

// Everyone may wait on a mark (SYNCHRONIZE) and query it; no more. Each
// copy opens the mark if another copy made it first, and keeps it alive
// while it runs. With the creator's default security instead: Anna's copy
// on a terminal server makes "Global\..." first; Jan's copy is refused
// access to it and holds nothing; once Anna closes hers, the machine's
// installer sees no copy running while Jan's still runs.
constexpr wchar_t MarkSecurity[] = L"D:(A;;0x00100001;;;WD)";

void HoldMark(const std::wstring &name, SECURITY_ATTRIBUTES *security)
{
    // Never closed: the handle lives as long as the process.
    CreateMutexExW(security, name.c_str(), 0, SYNCHRONIZE);
}

}  // namespace

void MarkProgramRunning()
{
    const std::wstring id(std::begin(identity::ApplicationId), std::end(identity::ApplicationId) - 1);
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorW(MarkSecurity, SDDL_REVISION_1, &descriptor, nullptr))
        security.lpSecurityDescriptor = descriptor;
    HoldMark(L"Global\\" + id, &security);
    HoldMark(L"Local\\" + id, &security);
    LocalFree(descriptor);
}

}  // namespace kwaro::ui
