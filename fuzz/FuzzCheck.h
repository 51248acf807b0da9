#pragma once
// A broken invariant ends the run like a crash does, so libFuzzer keeps the
// input that broke it; the message says which one and shows the input.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kwaro::fuzz {

// The input as C escapes, so invisible and malformed bytes show.
inline void PrintEscaped(std::string_view label, std::string_view bytes)
{
    std::fprintf(stderr, "  %.*s: \"", static_cast<int>(label.size()), label.data());
    for (const unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
    std::fputs("\"\n", stderr);
}

[[noreturn]] inline void InvariantBroken(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "INVARIANT BROKEN at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace kwaro::fuzz

// Checks an invariant; `show` prints the details before the run ends.
#define FUZZ_CHECK(condition, show)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            show;                                                                                                      \
            ::kwaro::fuzz::InvariantBroken(#condition, __FILE__, __LINE__);                                            \
        }                                                                                                              \
    } while (false)
