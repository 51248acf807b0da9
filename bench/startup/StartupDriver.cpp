// Starts the program and the baseline in alternating pairs (AB, BA, AB, ...)
// and compares the medians of whole-process wall time and peak RSS. Pairs in
// alternating order cancel the drift of a shared machine between the two.
// A reference program, when given, is compared with the baseline the same
// way afterwards, for the record.
//
//   kwaro_bench_startup_driver RUNS PROGRAM BASELINE [REFERENCE]
//
// The programs run on the platform QT_QPA_PLATFORM names (offscreen when
// unset); for a real X display, set it to xcb and DISPLAY to the server.

#include "bench/BenchReport.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using kwaro::bench::Median;
using kwaro::bench::Quantity;

namespace {

constexpr int WarmUpRuns = 2;  // page cache, font cache
constexpr double WallBudget = 1.15;
constexpr double PeakRssBudget = 1.10;

struct Run {
    double wallSeconds = 0;
    double peakRssBytes = 0;
};

struct Samples {
    std::vector<double> wall;
    std::vector<double> rss;
};

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "start-up: %s\n", message.c_str());
    std::exit(2);
}

Run RunOnce(const char *program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        // Qt's offscreen platform has warnings of its own; they are not the program's.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        Fail(std::string("wait4: ") + std::strerror(errno));
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(std::string(program) + " did not end cleanly (status " + std::to_string(status) +
             "); run it by hand with QT_QPA_PLATFORM=offscreen to see why");
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(usage.ru_maxrss) * 1024};
}

void Record(Samples &samples, const Run &run)
{
    samples.wall.push_back(run.wallSeconds);
    samples.rss.push_back(run.peakRssBytes);
}

struct PairedSamples {
    Samples program;
    Samples baseline;
};

PairedSamples RunPairs(int runs, const char *program, const char *baseline)
{
    for (int i = 0; i < WarmUpRuns; ++i) {
        RunOnce(program);
        RunOnce(baseline);
    }
    PairedSamples samples;
    for (int pair = 0; pair < runs; ++pair) {
        if (pair % 2 == 0) {
            Record(samples.program, RunOnce(program));
            Record(samples.baseline, RunOnce(baseline));
        } else {
            Record(samples.baseline, RunOnce(baseline));
            Record(samples.program, RunOnce(program));
        }
    }
    return samples;
}

void Describe(const char *name, const Samples &samples)
{
    std::fprintf(stderr, "start-up: %-9s wall median %s (%zu runs), peak RSS median %s\n", name,
                 kwaro::bench::QuantityText(Quantity::Time, Median(samples.wall)).c_str(), samples.wall.size(),
                 kwaro::bench::QuantityText(Quantity::Memory, Median(samples.rss)).c_str());
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE [REFERENCE]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    if (runs < 1)
        Fail("RUNS must be at least 1");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string platform = std::getenv("QT_QPA_PLATFORM");
    const std::string figure = "start-up (" + platform + "): ";

    const PairedSamples measured = RunPairs(runs, argv[2], argv[3]);
    Describe("program", measured.program);
    Describe("baseline", measured.baseline);
    kwaro::bench::PrintRatioRow(figure + "wall time", Quantity::Time, Median(measured.program.wall),
                                Median(measured.baseline.wall), WallBudget);
    kwaro::bench::PrintRatioRow(figure + "peak RSS", Quantity::Memory, Median(measured.program.rss),
                                Median(measured.baseline.rss), PeakRssBudget);

    if (argc == 5) {
        const PairedSamples reference = RunPairs(runs, argv[4], argv[3]);
        Describe("reference", reference.program);
        Describe("baseline", reference.baseline);
        kwaro::bench::PrintReferenceRow(figure + "empty window, for the record: wall time", Quantity::Time,
                                        Median(reference.program.wall), Median(reference.baseline.wall));
        kwaro::bench::PrintReferenceRow(figure + "empty window, for the record: peak RSS", Quantity::Memory,
                                        Median(reference.program.rss), Median(reference.baseline.rss));
    }
    return 0;
}
