#pragma once
// The most memory the process has held resident so far, in bytes: what
// wait4's ru_maxrss tells of a process that has ended, read while it runs.

namespace kwaro::bench {

double PeakResidentBytes();

}  // namespace kwaro::bench
