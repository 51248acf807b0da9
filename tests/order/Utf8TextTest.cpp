// Typed texts that are not valid UTF-8 are repaired before they are printed.

#include "order/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kwaro {
namespace {

// One typed text with its expected repair. The views point at string literals, which live as long
// as the program, so rows can be copied freely.
struct RepairRow {
    const char *name;
    std::string_view text;
    std::string_view repaired;  // "" stands for: unchanged
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const RepairRow &row, std::ostream *out) { *out << row.name; }

class Utf8Repair : public testing::TestWithParam<RepairRow> {};

TEST_P(Utf8Repair, EachIllFormedPartBecomesOneReplacement)
{
    const RepairRow &row = GetParam();
    // An empty repair marks the text as valid, so one field drives both checks.
    const bool valid = row.repaired.empty();
    EXPECT_EQ(IsValidUtf8(row.text), valid);
    EXPECT_EQ(RepairedUtf8(row.text), valid ? row.text : row.repaired);
}

// A macro, so that it joins neighbouring literals; the literal boundary also ends each hex escape.
#define FFFD "\xEF\xBF\xBD"
// A cut-off but well-begun sequence gives one replacement: E2 82. Where the second byte is already
// impossible, as in E0 80 AF, each byte gives its own, here three.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Repair,
    testing::Values(RepairRow{"Empty", "", ""}, RepairRow{"Ascii", "130", ""},
                    RepairRow{"PolishLetters", "zażółć", ""}, RepairRow{"Emoji", "\xF0\x9F\x94\xA5", ""},
                    RepairRow{"LargestCodePoint", "\xF4\x8F\xBF\xBF", ""},
                    RepairRow{"LoneContinuation", "a\x80z", "a" FFFD "z"},
                    RepairRow{"TruncatedAtEnd", "a\xE2\x82", "a" FFFD},
                    RepairRow{"TruncatedBeforeLead", "\xE2\x82\xC2\xB0", FFFD "\xC2\xB0"},
                    RepairRow{"OverlongSlash", "\xC0\xAF", FFFD FFFD},
                    RepairRow{"OverlongThreeBytes", "\xE0\x80\xAF", FFFD FFFD FFFD},
                    RepairRow{"Surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
                    RepairRow{"BeyondUnicode", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
                    RepairRow{"InvalidLeadByte", "\xFF", FFFD}),
    [](const testing::TestParamInfo<RepairRow> &info) { return std::string(info.param.name); });
#undef FFFD

}  // namespace
}  // namespace kwaro
