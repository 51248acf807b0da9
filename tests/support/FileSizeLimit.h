#pragma once
// A write that fails half-way, the way a full disk would: while the guard
// lives, the process may not write files beyond the given size. A POSIX
// limit: Windows has none, and there the guard is never armed.

#ifdef _WIN32

#include <cstdint>

namespace kwaro::testsupport {

class FileSizeLimit {
public:
    static constexpr bool Supported = false;
    explicit FileSizeLimit(std::uint64_t) {}
    bool armed() const { return false; }
};

}  // namespace kwaro::testsupport

#else

#include <sys/resource.h>

#include <csignal>

namespace kwaro::testsupport {

// Lowers the soft file size limit of this process and ignores SIGXFSZ, as
// the program itself does, so a write past the limit fails with EFBIG
// instead of ending the process; puts both back when it goes. Both hold for
// the whole process, so a test using it runs as a program of its own.
class FileSizeLimit {
public:
    static constexpr bool Supported = true;
    explicit FileSizeLimit(rlim_t bytes)
    {
        armed_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        armed_ = armed_ && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be lowered; the test cannot go on then.
    bool armed() const { return armed_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool armed_ = false;
};

}  // namespace kwaro::testsupport

#endif
