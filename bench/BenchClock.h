#pragma once
// The clock of the in-process figures (the document, the window).
//
// On Linux it is the calling thread's CPU time, user and system: the machines
// are shared, so wall time between two points of one process also counts
// whatever ran on the same core meanwhile; CPU time counts only the work
// measured, system calls included.
//
// On Windows a thread's CPU time advances in whole scheduler ticks (15.6 ms
// by default; under Wine as coarse), far coarser than a document's 100 us, so
// there it is wall time from the performance counter; the medians of many
// alternating pairs carry the noise.

namespace kwaro::bench {

// Seconds on the clock above, from an arbitrary start.
double BenchClockSeconds();

class Stopwatch
{
public:
    Stopwatch() : start_(BenchClockSeconds()) {}

    double seconds() const { return BenchClockSeconds() - start_; }

private:
    double start_;
};

}  // namespace kwaro::bench
