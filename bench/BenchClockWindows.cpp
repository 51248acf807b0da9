/*
 * Divides the performance counter by its frequency to get seconds. The frequency is queried on the
 * first call only and kept in a static.
 */
#include "bench/BenchClock.h"

#include <windows.h>

namespace kwaro::bench {

double BenchClockSeconds()
{
    static const double ticksPerSecond = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerSecond;
}

}  // namespace kwaro::bench
