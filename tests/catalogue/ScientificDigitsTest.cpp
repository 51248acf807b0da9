// The program's own rounding of a float's exact value, held to
// std::to_chars on the floats where rounding goes wrong first. Every finite
// float is checked by exhaustive-number-text.sh; these run with the tests.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberText.h"
#include "catalogue/ScientificDigits.h"
#include "ReferenceNumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace kwaro {
namespace {

// Enough for every digit of most floats' exact values, so that the counts
// hit ties (the exact value ends one digit after the last kept, in a 5),
// carries into a new leading digit and padding with zeros.
constexpr int MostCountsTried = 40;

std::uint32_t BitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// The floats where digits, rounding or the exponent change: both ends of
// the subnormals and of the floats, every power of two (2^-k ends in 5 at
// its last digit: a tie at one count below its length), the floats nearest
// every power of ten and their neighbours, the limits of the plain form.
std::vector<float> EdgeFloats()
{
    constexpr float Largest = std::numeric_limits<float>::max();
    std::vector<float> floats = {0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::bit_cast<float>(std::uint32_t{0x007F'FFFF}),  // largest subnormal
                                 std::numeric_limits<float>::min(),
                                 Largest,
                                 std::nextafter(Largest, 0.0f),
                                 0x1p-17f,        // 7.62939453125E-6: a tie at 11 digits, to an even 2
                                 3 * 0x1p-16f,    // 4.57763671875E-5: a tie at 11 digits, up to an even 8
                                 99999997952.0f,  // the last float below 1E11
                                 100000006144.0f,
                                 9.9999997e-6f,  // the last float below 1E-5
                                 1.00000008e-5f};
    for (int exponent = -149; exponent <= 127; ++exponent)
        floats.push_back(std::ldexp(1.0f, exponent));
    for (int exponent = -45; exponent <= 38; ++exponent) {
        const float nearest = std::strtof(("1e" + std::to_string(exponent)).c_str(), nullptr);
        float below = nearest;
        float above = nearest;
        floats.push_back(nearest);
        for (int step = 0; step < 3; ++step) {
            floats.push_back(below = std::nextafter(below, 0.0f));
            floats.push_back(above = std::nextafter(above, Largest));
        }
    }
    return floats;
}

void ExpectSameDigits(float value, int count)
{
    const ScientificDigits own = RoundedScientificDigits(value, count);
    const ScientificDigits expected = reference::ToCharsScientificDigits(value, count);
    EXPECT_EQ(own.digits, expected.digits)
        << "float 0x" << std::hex << BitsOf(value) << std::dec << ", " << count << " digits";
    EXPECT_EQ(own.exponent, expected.exponent)
        << "float 0x" << std::hex << BitsOf(value) << std::dec << ", " << count << " digits";
}

TEST(RoundedScientificDigits, EdgeFloatsAtEveryCount)
{
    for (const float value : EdgeFloats())
        for (int count = 1; count <= MostCountsTried; ++count) {
            ExpectSameDigits(value, count);
            if (HasFailure())
                return;
        }
}

TEST(RoundedScientificDigits, SignIsIgnored)
{
    for (const float value : {-0.0f, -0x1p-149f, -269.73f, -std::numeric_limits<float>::max()}) {
        EXPECT_EQ(RoundedScientificDigits(value, 11).digits, RoundedScientificDigits(-value, 11).digits);
        EXPECT_EQ(RoundedScientificDigits(value, 11).exponent, RoundedScientificDigits(-value, 11).exponent);
    }
}

TEST(RoundedScientificDigits, CarryGivesANewLeadingDigit)
{
    // The float nearest 1E-5 is 9.99999974737875...E-6: 1.000000E-5 at 7 digits.
    const ScientificDigits rounded = RoundedScientificDigits(1e-5f, 7);
    EXPECT_EQ(rounded.digits, "1000000");
    EXPECT_EQ(rounded.exponent, -5);
}

// Floats spread over every exponent and both signs (a multiplicative step
// through the bit patterns), as the line price writes them.
TEST(GeneralNumberText, SampledFloatsAsTheStandardLibraryWritesThem)
{
    const NumberFormat format = NumberFormat::Polish();
    std::uint32_t bits = 1;
    for (int i = 0; i < 200'000; ++i, bits = bits * 2'654'435'761u + 1) {
        const float value = std::bit_cast<float>(bits);
        if (!std::isfinite(value))
            continue;
        ASSERT_EQ(GeneralNumberText(value, format), reference::GeneralNumberText(value, format))
            << "float 0x" << std::hex << bits;
    }
    for (const float value : EdgeFloats())
        for (const float signedValue : {value, -value})
            ASSERT_EQ(GeneralNumberText(signedValue, format), reference::GeneralNumberText(signedValue, format))
                << "float 0x" << std::hex << BitsOf(signedValue);
}

}  // namespace
}  // namespace kwaro
