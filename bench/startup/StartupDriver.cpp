// Starts the program, the baseline and any windows kept for the record in
// rounds, each round in a rotated order (ABC, BCA, CAB, ...), so every one
// runs in every place of a round equally often and the drift of a shared
// machine falls on all alike. Each program tells of its first frame on its
// standard output, then, once idle, of its close request, and closes its
// window (startup/CloseAtFirstFrame.cpp), so one run gives:
//   - start-up: from just before fork to the first line, and the peak
//     resident set the program had then;
//   - close: from the second line to the end of wait4;
//   - the whole lifetime and its peak resident set, for the record.
// Compares the medians of the program with the baseline's against the
// budgets, and its start-up with each record window's for the record.
//
//   kwaro_bench_startup_driver RUNS PROGRAM BASELINE [NAME=RECORD_PROGRAM...]
//
// NAME names the record window in its rows ("empty window"). With
// KWARO_BENCH_SAMPLES set to a file name, every run's figures are added to
// it too, one line per run (platform, name, round, start-up s, peak RSS
// bytes, close s, lifetime s), to see how they spread. The programs run
// on the platform QT_QPA_PLATFORM names (offscreen when unset); for a real X
// display, set it to xcb and DISPLAY to the server. KWARO_BENCH_LAUNCHER, when
// set, starts each program (Wine's loader for Windows programs: the process
// timed and measured is then the Windows program in Wine; QT_QPA_PLATFORM
// only names the platform in the rows, as Wine hands no QT_* variable over).

#include "bench/BenchReport.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using kwaro::bench::Median;
using kwaro::bench::Quantity;

namespace {

constexpr int WarmUpRounds = 2;  // page cache, font cache
constexpr double StartupWallBudget = 1.05;
constexpr double StartupPeakRssBudget = 1.05;
constexpr double CloseWallBudget = 1.05;
// The programs give up after 30 s without a window; this is a last resort.
constexpr int LineTimeoutMilliseconds = 60000;

struct Run {
    double startupSeconds = 0;
    double startupPeakRssBytes = 0;
    double closeSeconds = 0;
    double lifetimeSeconds = 0;
    double lifetimePeakRssBytes = 0;
};

struct Contender {
    std::string name;
    const char *path;
    std::vector<Run> runs;

    double median(double Run::*figure) const
    {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(run.*figure);
        return Median(std::move(values));
    }
};

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "start-up: %s\n", message.c_str());
    std::exit(2);
}

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The program's next line as it arrives, without its line end (Wine's
// "\r\n" too); false when the program ended first. PENDING keeps what came
// after that line.
bool ReadLine(int fd, const char *program, std::string &pending, std::string &line)
{
    std::size_t end;
    while ((end = pending.find('\n')) == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, LineTimeoutMilliseconds);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            Fail(std::string(program) + " said nothing for a minute");
        char buffer[128];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    line = pending.substr(0, end);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    pending.erase(0, end + 1);
    return true;
}

// "first-frame BYTES", then "close".
bool ReadMarks(int fd, const char *program, Run &run, Clock::time_point &firstFrame, Clock::time_point &closeRequest)
{
    constexpr std::string_view FirstFrameMark = "first-frame ";
    std::string pending, line;
    if (!ReadLine(fd, program, pending, line))
        return false;
    firstFrame = Clock::now();
    if (line.compare(0, FirstFrameMark.size(), FirstFrameMark) != 0)
        Fail(std::string(program) + " said \"" + line + "\" instead of its first frame");
    run.startupPeakRssBytes = std::strtod(line.c_str() + FirstFrameMark.size(), nullptr);
    if (!ReadLine(fd, program, pending, line))
        return false;
    closeRequest = Clock::now();
    if (line != "close")
        Fail(std::string(program) + " said \"" + line + "\" instead of its close request");
    return true;
}

Run RunOnce(const char *launcher, const char *program)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        Fail(std::string("pipe: ") + std::strerror(errno));
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // Qt's offscreen platform and Wine have warnings of their own; they
        // are not the program's.
        const int null = open("/dev/null", O_WRONLY);
        dup2(channel[1], STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (launcher)
            execl(launcher, launcher, program, static_cast<char *>(nullptr));
        else
            execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    Run run;
    Clock::time_point firstFrame, closeRequest;
    const bool marked = ReadMarks(channel[0], program, run, firstFrame, closeRequest);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail(std::string("wait4: ") + std::strerror(errno));
    const auto end = Clock::now();
    // Whatever the program started on closing (the home page's opener) may
    // hold the pipe on; it is not waited for.
    close(channel[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(std::string(program) + " did not end cleanly (status " + std::to_string(status) +
             "); run it by hand with QT_QPA_PLATFORM=offscreen to see why");
    if (!marked)
        Fail(std::string(program) + " ended without telling of its first frame and its close");
    run.startupSeconds = SecondsBetween(start, firstFrame);
    run.closeSeconds = SecondsBetween(closeRequest, end);
    run.lifetimeSeconds = SecondsBetween(start, end);
    run.lifetimePeakRssBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return run;
}

void RunRounds(const char *launcher, int rounds, std::vector<Contender> &contenders)
{
    const std::size_t count = contenders.size();
    for (int round = -WarmUpRounds; round < rounds; ++round)
        for (std::size_t place = 0; place < count; ++place) {
            Contender &contender = contenders[(static_cast<std::size_t>(round + WarmUpRounds) + place) % count];
            const Run run = RunOnce(launcher, contender.path);
            if (round >= 0)
                contender.runs.push_back(run);
        }
}

void Describe(const Contender &contender)
{
    using kwaro::bench::QuantityText;
    std::fprintf(stderr, "start-up: %-22s first frame %s (peak RSS %s), close %s; medians of %zu runs\n",
                 contender.name.c_str(), QuantityText(Quantity::Time, contender.median(&Run::startupSeconds)).c_str(),
                 QuantityText(Quantity::Memory, contender.median(&Run::startupPeakRssBytes)).c_str(),
                 QuantityText(Quantity::Time, contender.median(&Run::closeSeconds)).c_str(), contender.runs.size());
}

void WriteSamples(const char *fileName, const std::string &platform, const std::vector<Contender> &contenders)
{
    std::FILE *file = std::fopen(fileName, "a");
    if (!file)
        Fail(std::string(fileName) + ": " + std::strerror(errno));
    for (const Contender &contender : contenders)
        for (std::size_t round = 0; round < contender.runs.size(); ++round) {
            const Run &run = contender.runs[round];
            std::fprintf(file, "%s\t%s\t%zu\t%.6f\t%.0f\t%.6f\t%.6f\n", platform.c_str(), contender.name.c_str(), round,
                         run.startupSeconds, run.startupPeakRssBytes, run.closeSeconds, run.lifetimeSeconds);
        }
    if (std::fclose(file) != 0)
        Fail(std::string(fileName) + ": " + std::strerror(errno));
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE [NAME=RECORD_PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1)
        Fail("RUNS must be at least 1");
    std::vector<Contender> contenders{{"program", argv[2], {}}, {"baseline", argv[3], {}}};
    for (int i = 4; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (!equals || equals == argv[i] || equals[1] == '\0')
            Fail(std::string("a record window is given as NAME=PROGRAM, not ") + argv[i]);
        contenders.push_back({std::string(argv[i], static_cast<std::size_t>(equals - argv[i])), equals + 1, {}});
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char *launcher = std::getenv("KWARO_BENCH_LAUNCHER");
    if (launcher && !*launcher)
        launcher = nullptr;
    std::string platform = std::getenv("QT_QPA_PLATFORM");
    if (launcher) {
        const char *slash = std::strrchr(launcher, '/');
        platform += std::string(" under ") + (slash ? slash + 1 : launcher);
    }
    const std::string startup = "start-up (" + platform + "): ";
    const std::string closing = "close (" + platform + "): ";

    RunRounds(launcher, runs, contenders);
    for (const Contender &contender : contenders)
        Describe(contender);
    if (const char *samples = std::getenv("KWARO_BENCH_SAMPLES"); samples && *samples)
        WriteSamples(samples, platform, contenders);

    using kwaro::bench::PrintRatioRow;
    using kwaro::bench::PrintReferenceRow;
    const Contender &program = contenders[0];
    const Contender &baseline = contenders[1];
    auto ratio = [&](const std::string &figure, Quantity quantity, double Run::*value, double budget) {
        PrintRatioRow(figure, quantity, program.median(value), baseline.median(value), budget);
    };
    ratio(startup + "wall time to the first frame", Quantity::Time, &Run::startupSeconds, StartupWallBudget);
    ratio(startup + "peak RSS at the first frame", Quantity::Memory, &Run::startupPeakRssBytes, StartupPeakRssBudget);
    ratio(closing + "wall time from the close request to the end", Quantity::Time, &Run::closeSeconds,
          CloseWallBudget);
    const std::string lifetime = "whole lifetime (" + platform + "), for the record: ";
    PrintReferenceRow(lifetime + "wall time", Quantity::Time, program.median(&Run::lifetimeSeconds),
                      baseline.median(&Run::lifetimeSeconds));
    PrintReferenceRow(lifetime + "peak RSS", Quantity::Memory, program.median(&Run::lifetimePeakRssBytes),
                      baseline.median(&Run::lifetimePeakRssBytes));
    for (std::size_t i = 2; i < contenders.size(); ++i) {
        const Contender &record = contenders[i];
        const std::string against = startup + "against the " + record.name + ", for the record: ";
        PrintReferenceRow(against + "wall time", Quantity::Time, program.median(&Run::startupSeconds),
                          record.median(&Run::startupSeconds));
        PrintReferenceRow(against + "peak RSS", Quantity::Memory, program.median(&Run::startupPeakRssBytes),
                          record.median(&Run::startupPeakRssBytes));
    }
    return 0;
}
