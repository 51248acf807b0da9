#include "bench/startup/PeakResident.h"

#include <windows.h>
#include <psapi.h>

namespace kwaro::bench {

// Under Wine the peak working set is Linux's peak resident set of the
// process (VmHWM), the figure wait4 gives the driver at its end.
double PeakResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return static_cast<double>(counters.PeakWorkingSetSize);
}

}  // namespace kwaro::bench
