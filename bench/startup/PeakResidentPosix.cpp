#include "bench/startup/PeakResident.h"

#include <sys/resource.h>

namespace kwaro::bench {

double PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;  // Linux counts in KiB
}

}  // namespace kwaro::bench
