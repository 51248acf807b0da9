// Starts the program, the baseline and any windows kept for the record in
// rounds, each round in a rotated order (ABC, BCA, CAB, ...), so every one
// runs in every place of a round equally often and the drift of a shared
// machine falls on all alike. Compares the medians of whole-process wall
// time and peak RSS of the program with the baseline's against the budget,
// and with each record window's for the record.
//
//   kwaro_bench_startup_driver RUNS PROGRAM BASELINE [NAME=RECORD_PROGRAM...]
//
// NAME names the record window in its rows ("empty window"). The programs run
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
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using kwaro::bench::Median;
using kwaro::bench::Quantity;

namespace {

constexpr int WarmUpRounds = 2;  // page cache, font cache
constexpr double WallBudget = 1.05;
constexpr double PeakRssBudget = 1.05;

struct Run {
    double wallSeconds = 0;
    double peakRssBytes = 0;
};

struct Contender {
    std::string name;
    const char *path;
    std::vector<double> wall;
    std::vector<double> rss;
};

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "start-up: %s\n", message.c_str());
    std::exit(2);
}

Run RunOnce(const char *launcher, const char *program)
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
        if (launcher)
            execl(launcher, launcher, program, static_cast<char *>(nullptr));
        else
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

void RunRounds(const char *launcher, int rounds, std::vector<Contender> &contenders)
{
    const std::size_t count = contenders.size();
    for (int round = -WarmUpRounds; round < rounds; ++round)
        for (std::size_t place = 0; place < count; ++place) {
            Contender &contender = contenders[(static_cast<std::size_t>(round + WarmUpRounds) + place) % count];
            const Run run = RunOnce(launcher, contender.path);
            if (round >= 0) {
                contender.wall.push_back(run.wallSeconds);
                contender.rss.push_back(run.peakRssBytes);
            }
        }
}

void Describe(const Contender &contender)
{
    std::fprintf(stderr, "start-up: %-22s wall median %s (%zu runs), peak RSS median %s\n", contender.name.c_str(),
                 kwaro::bench::QuantityText(Quantity::Time, Median(contender.wall)).c_str(), contender.wall.size(),
                 kwaro::bench::QuantityText(Quantity::Memory, Median(contender.rss)).c_str());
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
    std::vector<Contender> contenders{{"program", argv[2], {}, {}}, {"baseline", argv[3], {}, {}}};
    for (int i = 4; i < argc; ++i) {
        const char *equals = std::strchr(argv[i], '=');
        if (!equals || equals == argv[i] || equals[1] == '\0')
            Fail(std::string("a record window is given as NAME=PROGRAM, not ") + argv[i]);
        contenders.push_back({std::string(argv[i], static_cast<std::size_t>(equals - argv[i])), equals + 1, {}, {}});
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
    const std::string figure = "start-up (" + platform + "): ";

    RunRounds(launcher, runs, contenders);
    for (const Contender &contender : contenders)
        Describe(contender);

    const Contender &program = contenders[0];
    const Contender &baseline = contenders[1];
    kwaro::bench::PrintRatioRow(figure + "wall time", Quantity::Time, Median(program.wall), Median(baseline.wall),
                                WallBudget);
    kwaro::bench::PrintRatioRow(figure + "peak RSS", Quantity::Memory, Median(program.rss), Median(baseline.rss),
                                PeakRssBudget);
    for (std::size_t i = 2; i < contenders.size(); ++i) {
        const Contender &record = contenders[i];
        const std::string against = figure + "against the " + record.name + ", for the record: ";
        kwaro::bench::PrintReferenceRow(against + "wall time", Quantity::Time, Median(program.wall),
                                        Median(record.wall));
        kwaro::bench::PrintReferenceRow(against + "peak RSS", Quantity::Memory, Median(program.rss),
                                        Median(record.rss));
    }
    return 0;
}
