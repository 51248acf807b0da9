#include "catalogue/NearestDouble.h"

#include <cmath>
#include <string>
#include <vector>

namespace kwaro {
namespace {

// An unsigned integer of any size, in 32-bit limbs, least significant
// first: only what the division below needs.
class BigNumber
{
public:
    explicit BigNumber(std::uint32_t value = 0)
    {
        if (value)
            limbs_.push_back(value);
    }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void multiplyByPowerOfTen(std::int64_t exponent)
    {
        constexpr std::uint32_t Billion = 1'000'000'000;
        for (; exponent >= 9; exponent -= 9)
            multiplyAdd(Billion, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 10;
        multiplyAdd(rest, 0);
    }

    void shiftLeft(std::int64_t bits)
    {
        if (limbs_.empty() || bits == 0)
            return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part == 0)
            return;
        std::uint32_t carry = 0;
        for (std::size_t k = whole; k < limbs_.size(); ++k) {
            const std::uint32_t limb = limbs_[k];
            limbs_[k] = (limb << part) | carry;
            carry = limb >> (32 - part);
        }
        if (carry)
            limbs_.push_back(carry);
    }

    void halve()
    {
        for (std::size_t k = 0; k < limbs_.size(); ++k) {
            const std::uint32_t next = k + 1 < limbs_.size() ? limbs_[k + 1] : 0;
            limbs_[k] = (limbs_[k] >> 1) | (next << 31);
        }
        trim();
    }

    // Only ever called with other <= *this.
    void subtract(const BigNumber &other)
    {
        std::int64_t borrow = 0;
        for (std::size_t k = 0; k < limbs_.size(); ++k) {
            std::int64_t difference =
                std::int64_t{limbs_[k]} - borrow - (k < other.limbs_.size() ? other.limbs_[k] : 0);
            borrow = difference < 0;
            if (borrow)
                difference += std::int64_t{1} << 32;
            limbs_[k] = static_cast<std::uint32_t>(difference);
        }
        trim();
    }

    friend bool operator>=(const BigNumber &a, const BigNumber &b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() > b.limbs_.size();
        for (std::size_t k = a.limbs_.size(); k-- > 0;)
            if (a.limbs_[k] != b.limbs_[k])
                return a.limbs_[k] > b.limbs_[k];
        return true;
    }

    std::int64_t bitLength() const
    {
        if (limbs_.empty())
            return 0;
        std::int64_t length = static_cast<std::int64_t>(limbs_.size() - 1) * 32;
        for (std::uint32_t top = limbs_.back(); top; top >>= 1)
            ++length;
        return length;
    }

    bool isZero() const { return limbs_.empty(); }

private:
    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

BigNumber FromDigits(std::string_view digits)
{
    BigNumber number;
    for (std::size_t at = 0; at < digits.size(); at += 9) {
        const std::string_view chunk = digits.substr(at, 9);
        std::uint32_t value = 0;
        std::uint32_t factor = 1;
        for (char c : chunk) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
            factor *= 10;
        }
        number.multiplyAdd(factor, value);
    }
    return number;
}

// Digits beyond these never decide the rounding: the tie between two
// doubles has at most 767 significant digits, so any further non-zero digits
// only say "a little more", which one digit 1 in their place says as well.
constexpr std::size_t DecidingDigits = 800;

constexpr int MantissaBits = 53;
constexpr int LowestExponent = -1074;  // of the last place of the smallest subnormal
constexpr int HighestExponent = 971;   // of the last place of the largest double

}  // namespace

std::optional<double> NearestDouble(std::string_view digitText, std::int64_t scale)
{
    const std::size_t first = digitText.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0.0;
    std::string digits(digitText.substr(first));
    const std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - last - 1);
    digits.resize(last + 1);

    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = scale + static_cast<std::int64_t>(digits.size());
    if (magnitude > 310)  // 1E309 and more is beyond the largest double
        return std::nullopt;
    if (magnitude < -323)  // below 1E-324, under half the smallest subnormal
        return 0.0;
    if (digits.size() > DecidingDigits) {
        scale += static_cast<std::int64_t>(digits.size() - DecidingDigits) - 1;
        digits.resize(DecidingDigits);
        digits.push_back('1');
    }

    // value = numerator / denominator, then scaled by 2^-exponent so that
    // the quotient has 55 or 56 bits: 53 kept, the rest to round with.
    BigNumber numerator = FromDigits(digits);
    BigNumber denominator(1);
    if (scale >= 0)
        numerator.multiplyByPowerOfTen(scale);
    else
        denominator.multiplyByPowerOfTen(-scale);
    std::int64_t exponent = numerator.bitLength() - denominator.bitLength() - (MantissaBits + 2);
    if (exponent >= 0)
        denominator.shiftLeft(exponent);
    else
        numerator.shiftLeft(-exponent);

    // Long division, one quotient bit at a time; the quotient is below 2^57.
    constexpr int QuotientBits = MantissaBits + 4;
    BigNumber step = denominator;
    step.shiftLeft(QuotientBits - 1);
    std::uint64_t quotient = 0;
    for (int bit = QuotientBits - 1; bit >= 0; --bit) {
        if (numerator >= step) {
            numerator.subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
        step.halve();
    }
    const bool remainderNonZero = !numerator.isZero();

    // Keep 53 bits, or fewer for a subnormal, and round the rest half to even.
    int quotientLength = 0;
    for (std::uint64_t q = quotient; q; q >>= 1)
        ++quotientLength;
    std::int64_t dropped = quotientLength - MantissaBits;
    if (exponent + dropped < LowestExponent)
        dropped = LowestExponent - exponent;
    if (dropped > QuotientBits)
        return 0.0;
    std::uint64_t mantissa = dropped >= 64 ? 0 : quotient >> dropped;
    const std::uint64_t rest = quotient - (mantissa << dropped);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (remainderNonZero || (mantissa & 1))))
        ++mantissa;
    std::int64_t lastPlace = exponent + dropped;
    if (mantissa >> MantissaBits) {
        mantissa >>= 1;
        ++lastPlace;
    }
    if (lastPlace > HighestExponent)
        return std::nullopt;
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(lastPlace));
}

}  // namespace kwaro
