#include "catalogue/ScientificDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace kwaro {
namespace {

// An unsigned integer in base 10^9, least significant limb first, so that its
// decimal digits come without a division of the whole number.
class DecimalInteger
{
public:
    static constexpr std::uint32_t LimbBase = 1'000'000'000;
    static constexpr int LimbDigits = 9;
    // The largest value held: a significand below 2^24 times 5^149 (the
    // smallest subnormal's 2^-149 is 5^149 / 10^149), below 10^112.
    static constexpr int MostLimbs = 13;
    static constexpr int MostDigits = MostLimbs * LimbDigits;

    explicit DecimalInteger(std::uint32_t value) : limbs_{value} {}  // value below LimbBase

    void multiply(std::uint32_t factor)  // factor below LimbBase, so the carry fits one limb
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product % LimbBase);
            carry = product / LimbBase;
        }
        if (carry)
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void multiplyByPower(std::uint32_t base, std::uint32_t largestPowerInLimb, int stepExponent, int exponent)
    {
        for (; exponent >= stepExponent; exponent -= stepExponent)
            multiply(largestPowerInLimb);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= base;
        multiply(rest);
    }

    // The digits without leading zeros, most significant first; returns
    // their count. The value is not zero.
    int write(char *out) const
    {
        int length = 0;
        for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top /= 10)
            ++length;
        char *at = out + length + (size_ - 1) * LimbDigits;
        const int total = static_cast<int>(at - out);
        for (int i = 0; i < size_; ++i) {
            std::uint32_t limb = limbs_[i];
            for (int d = 0; d < LimbDigits && (i + 1 < size_ || limb != 0); ++d) {
                *--at = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
        }
        return total;
    }

private:
    std::array<std::uint32_t, MostLimbs> limbs_{};
    int size_ = 1;
};

}  // namespace

ScientificDigits RoundedScientificDigits(float value, int count)
{
    // value = significand x 2^binaryExponent exactly.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biasedExponent = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7F'FFFFu;
    const std::uint32_t significand = biasedExponent ? fraction | 0x80'0000u : fraction;
    const int binaryExponent = static_cast<int>(biasedExponent ? biasedExponent : 1) - 150;

    ScientificDigits result{std::string(static_cast<std::size_t>(count), '0'), 0};
    if (significand == 0)
        return result;

    // A whole value is significand x 2^e; a fraction is significand x 5^-e
    // times 10^e. Factors stay below the limb base: 2^29 and 5^12.
    DecimalInteger exact(significand);
    if (binaryExponent >= 0)
        exact.multiplyByPower(2, 1u << 29, 29, binaryExponent);
    else
        exact.multiplyByPower(5, 244'140'625, 12, -binaryExponent);
    std::array<char, DecimalInteger::MostDigits> all;
    const int length = exact.write(all.data());
    result.exponent = length - 1 + std::min(binaryExponent, 0);

    std::copy_n(all.begin(), std::min(length, count), result.digits.begin());
    if (length <= count)
        return result;

    // Up when the rest is above half, or exactly half after an odd digit.
    const char next = all[static_cast<std::size_t>(count)];
    const bool restBeyondNext =
        std::any_of(all.begin() + count + 1, all.begin() + length, [](char c) { return c != '0'; });
    const bool lastOdd = (result.digits.back() - '0') % 2 == 1;
    if (next < '5' || (next == '5' && !restBeyondNext && !lastOdd))
        return result;
    auto digit = result.digits.rbegin();
    for (; digit != result.digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == result.digits.rend()) {
        // 99...9 became 100...0: one more place before the point.
        result.digits.front() = '1';
        ++result.exponent;
    } else {
        ++*digit;
    }
    return result;
}

}  // namespace kwaro
