/*
 * Both the check and the repair walk the text front to back through SequenceLength, which judges
 * one sequence at a time and leaves it to the caller to stop or to skip the bad bytes.
 */
#include "order/Utf8Text.h"

#include <cstddef>

namespace kwaro {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `at`, or 0 with `bad` set to the
// length of its maximal ill-formed part (at least 1).
std::size_t SequenceLength(std::string_view text, std::size_t at, std::size_t &bad)
{
    // Where char is signed, 0xC3 would be negative without the cast and pass for ASCII below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Needs at < text.size(), which both callers' loops ensure.
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The size test comes first, so a sequence cut off by the end of the text fails without a
        // read past it.
        const bool inRange =
            at + k < text.size() && byte(at + k) >= (k == 1 ? low : 0x80) && byte(at + k) <= (k == 1 ? high : 0xBF);
        if (!inRange) {
            // The offending byte is not counted, as it may start a sequence itself: "\xE2\x82"
            // before "a" gives 2, and "a" survives.
            bad = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text)
{
    // An empty text skips the loop and is valid.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(text, at, bad);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string RepairedUtf8(std::string_view text)
{
    std::string repaired;
    // Only a starting size: one bad byte grows to three.
    repaired.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = SequenceLength(text, at, bad);
        if (length == 0) {
            repaired += ReplacementCharacter;
            at += bad;
        } else {
            repaired.append(text.substr(at, length));
            at += length;
        }
    }
    return repaired;
}

}  // namespace kwaro
