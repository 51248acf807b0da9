// Every finite float, both signs, the subnormals and both zeros, written by
// GeneralNumberText and by the standard library's to_chars (the reference),
// compared character for character, on every core:
//
//   exhaustive_number_text [threads]
//
// Ends with 0 when no float differs and the count of floats is the count of
// finite bit patterns; lists the first floats that differ.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberText.h"
#include "ReferenceNumberText.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint64_t BitPatterns = std::uint64_t{1} << 32;
// Two exponent fields of 2^23 patterns each (one a sign) hold the
// infinities and the NaNs.
constexpr std::uint64_t FiniteFloats = BitPatterns - 2 * (std::uint64_t{1} << 23);
// Small enough for the cores to end together, since the floats of one
// chunk share their cost (a subnormal's exact value has 100 digits).
constexpr std::uint64_t ChunkSize = std::uint64_t{1} << 18;
constexpr int MostDifferencesListed = 20;

class Check
{
public:
    void run()
    {
        const kwaro::NumberFormat format = kwaro::NumberFormat::Polish();
        std::uint64_t checked = 0;
        std::uint64_t differing = 0;
        for (std::uint64_t start; (start = nextChunk_.fetch_add(ChunkSize)) < BitPatterns;) {
            for (std::uint64_t pattern = start; pattern < start + ChunkSize; ++pattern) {
                const auto bits = static_cast<std::uint32_t>(pattern);
                if ((bits & 0x7F80'0000u) == 0x7F80'0000u)
                    continue;
                const float value = std::bit_cast<float>(bits);
                ++checked;
                const std::string own = kwaro::GeneralNumberText(value, format);
                const std::string expected = kwaro::reference::GeneralNumberText(value, format);
                if (own != expected) {
                    ++differing;
                    list(bits, own, expected);
                }
            }
        }
        checked_ += checked;
        differing_ += differing;
    }

    std::uint64_t checked() const { return checked_; }
    std::uint64_t differing() const { return differing_; }

private:
    void list(std::uint32_t bits, const std::string &own, const std::string &expected)
    {
        const std::lock_guard lock(listing_);
        if (listed_++ < MostDifferencesListed)
            std::fprintf(stderr, "float 0x%08x (%.9g): \"%s\", to_chars gives \"%s\"\n", bits,
                         static_cast<double>(std::bit_cast<float>(bits)), own.c_str(), expected.c_str());
    }

    std::atomic<std::uint64_t> nextChunk_{0};
    std::atomic<std::uint64_t> checked_{0};
    std::atomic<std::uint64_t> differing_{0};
    std::mutex listing_;
    int listed_ = 0;
};

}  // namespace

int main(int argc, char **argv)
{
    unsigned threads = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : std::thread::hardware_concurrency();
    if (threads == 0)
        threads = 1;

    const auto begun = std::chrono::steady_clock::now();
    Check check;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
        workers.emplace_back([&check] { check.run(); });
    for (std::thread &worker : workers)
        worker.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;

    std::printf("%llu finite floats written on %u threads in %.0f s: %llu differ from to_chars\n",
                static_cast<unsigned long long>(check.checked()), threads, took.count(),
                static_cast<unsigned long long>(check.differing()));
    if (check.checked() != FiniteFloats) {
        std::fprintf(stderr, "expected %llu finite floats\n", static_cast<unsigned long long>(FiniteFloats));
        return 1;
    }
    return check.differing() == 0 ? 0 : 1;
}
