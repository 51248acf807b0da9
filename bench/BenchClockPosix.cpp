/*
 * Reads the calling thread's CPU clock and joins its seconds and nanoseconds into one double.
 */
#include "bench/BenchClock.h"

#include <ctime>

namespace kwaro::bench {

double BenchClockSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace kwaro::bench
