#pragma once
// The clock of the in-process figures: CPU time of the calling thread, user
// and system. The machines are shared, so wall time between two points of one
// process also counts whatever ran on the same core meanwhile; CPU time counts
// only the work measured, system calls included.

#include <ctime>

namespace kwaro::bench {

class CpuStopwatch
{
public:
    CpuStopwatch() : start_(Now()) {}

    double seconds() const { return Now() - start_; }

private:
    static double Now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    double start_;
};

}  // namespace kwaro::bench
