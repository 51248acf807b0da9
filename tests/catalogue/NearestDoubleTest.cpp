// The nearest double to a decimal number, held against the C library's
// strtod, which rounds correctly on every system the core is built for (and
// which the core itself cannot use: it follows the process's locale).

#include "catalogue/NearestDouble.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace kwaro {
namespace {

// What strtod makes of digits x 10^scale, with "no number" for infinity.
std::optional<double> Reference(const std::string &digits, std::int64_t scale)
{
    const std::string text = digits + "e" + std::to_string(scale);
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

void ExpectSameAsReference(const std::string &digits, std::int64_t scale)
{
    const auto expected = Reference(digits, scale);
    const auto actual = NearestDouble(digits, scale);
    EXPECT_EQ(actual, expected) << digits << "e" << scale;
}

struct Case {
    const char *digits;
    std::int64_t scale;
};

// The places where rounding is decided: ties between two doubles, the ends
// of the subnormal range and of the whole range, and long mantissas.
const Case kBoundaries[] = {
    {"0", 0},
    {"000", 999},
    {"1", 0},
    {"25", -1},
    {"9007199254740993", 0},  // 2^53 + 1: a tie, to even (down)
    {"9007199254740995", 0},  // 2^53 + 3: a tie, to even (up)
    {"900719925474099300000000000000000000001", -23},  // just above the tie: up
    {"17976931348623157", 292},  // the largest double
    {"17976931348623158", 292},  // still rounds to it
    {"17976931348623159", 292},  // rounds beyond it: no number
    {"1", 309},
    {"1", 400},
    {"49406564584124654", -340},  // the smallest subnormal
    {"24703282292062327", -340},  // just below half of it: 0
    {"24703282292062328", -340},  // just above half: the smallest subnormal
    {"1", -324},
    {"3", -324},
    {"1", -400},
    {"22250738585072011", -324},  // near the smallest normal double
    {"22250738585072012", -324},
    {"4", -1},
    {"100", -2},
    // A tie written with 800 digits and more: the digits past the 800th
    // still tip it.
    {"90071992547409930000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000001",
     -807},
};

TEST(NearestDouble, BoundariesAgreeWithTheCLibrary)
{
    for (const Case &row : kBoundaries)
        ExpectSameAsReference(row.digits, row.scale);
}

// Random mantissas of 1 to 40 digits over the whole range of exponents, and
// halfway points between neighbouring doubles written out in full.
TEST(NearestDouble, RandomNumbersAgreeWithTheCLibrary)
{
    std::mt19937_64 random(20231507);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::int64_t> scale(-370, 330);
    for (int run = 0; run < 20000; ++run) {
        std::string digits;
        for (int k = length(random); k > 0; --k)
            digits.push_back(static_cast<char>('0' + digit(random)));
        ExpectSameAsReference(digits, scale(random));
    }
}

TEST(NearestDouble, TiesBetweenNeighbouringDoublesAgreeWithTheCLibrary)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> binaryExponent(-1074, 960);
    for (int run = 0; run < 300; ++run) {
        // An odd 54-bit m times 2^e lies halfway between two doubles; a long
        // double holds it exactly, and prints it exactly in decimal.
        const std::uint64_t mantissa = (random() >> 10) | 1 | (std::uint64_t{1} << 53);
        const int exponent = binaryExponent(random) - 1;
        char text[2000];
        std::snprintf(text, sizeof text, "%.1100Le", std::ldexp(static_cast<long double>(mantissa), exponent));
        std::string digits;
        const char *at = text;
        for (; *at != 'e'; ++at)
            if (*at >= '0' && *at <= '9')
                digits.push_back(*at);
        const std::int64_t scale = std::strtoll(at + 1, nullptr, 10) - 1100;
        ExpectSameAsReference(digits, scale);
    }
}

}  // namespace
}  // namespace kwaro
