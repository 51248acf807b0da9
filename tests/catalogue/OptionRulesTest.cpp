// Click scripts over one option group: each click flips the tick of an
// enabled item and runs the group's rule, as the line panel does.

#include "catalogue/Catalogue.h"
#include "catalogue/OptionRules.h"
#include "catalogue/ProductIndex.h"

#include "OptionRuleScripts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {
namespace {

using enum OptionGroupId;
using namespace ProductIndex;

std::string Flags(const std::array<bool, MaxOptionItems> &flags, int count)
{
    std::string text;
    for (int p = 0; p < count; ++p)
        text += flags[p] ? '1' : '0';
    return text;
}

class OptionClickScript : public testing::TestWithParam<Script> {};

TEST_P(OptionClickScript, TicksAndEnabledFlagsAfterEachClick)
{
    const Script &script = GetParam();
    const OptionGroup *group = Products()[script.index].group(script.group);
    ASSERT_NE(group, nullptr);
    GroupState state = SetupState(*group);
    EXPECT_EQ(Flags(state.ticked, state.count), script.startTicked);
    EXPECT_EQ(Flags(state.enabled, state.count), script.startEnabled);

    for (std::size_t n = 0; n < script.steps.size(); ++n) {
        const Step &step = script.steps[n];
        SCOPED_TRACE("click " + std::to_string(n + 1) + " on item " + std::to_string(step.click));
        ASSERT_TRUE(state.enabled[step.click]) << "a disabled item cannot be clicked";
        state.ticked[step.click] = !state.ticked[step.click];
        ApplyOptionRule(script.index, script.group, state);
        EXPECT_EQ(Flags(state.ticked, state.count), step.ticked);
        EXPECT_EQ(Flags(state.enabled, state.count), step.enabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, OptionClickScript, testing::ValuesIn(Scripts()),
                         [](const testing::TestParamInfo<Script> &info) { return info.param.name; });

struct ApplyRow {
    const char *name;
    int index;
    OptionGroupId group;
    std::string_view ticked;
    std::string_view enabledBefore;
    std::string_view enabledAfter;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ApplyRow &row, std::ostream *out) { *out << row.name; }

class OptionRuleOnState : public testing::TestWithParam<ApplyRow> {};

TEST_P(OptionRuleOnState, ChangesEnabledFlagsOnly)
{
    const ApplyRow &row = GetParam();
    GroupState state;
    state.count = static_cast<int>(row.ticked.size());
    for (int p = 0; p < state.count; ++p) {
        state.ticked[p] = row.ticked[p] == '1';
        state.enabled[p] = row.enabledBefore[p] == '1';
    }
    ApplyOptionRule(row.index, row.group, state);
    EXPECT_EQ(Flags(state.ticked, state.count), row.ticked);
    EXPECT_EQ(Flags(state.enabled, state.count), row.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(
    States, OptionRuleOnState,
    testing::Values(
        // Both steps of the pairwise exclusion run: both ticked, both disabled.
        ApplyRow{"Pairwise_BothTicked", Pkz6, First, "11", "11", "00"},
        ApplyRow{"Pairwise_NoneTicked", Pkz6, First, "00", "00", "11"},
        // A chain branch leaves unlisted items alone, the ticked one included.
        ApplyRow{"Chain_TickedItemKeepsItsFlag", Pkz18, First, "100", "000", "000"},
        ApplyRow{"Chain_UnlistedItemKeepsItsFlag", Pkz24, First, "0001", "0011", "0011"},
        ApplyRow{"Chain_OnlyTheFirstTickedCounts", Pkz24, First, "0110", "1111", "0101"},
        ApplyRow{"Chain_NoneTickedEnablesAll", Pt100_3p, Second, "0000", "0000", "1111"},
        ApplyRow{"NoRule_SingleItemUntouched", Pkz12WD, First, "1", "0", "0"},
        ApplyRow{"NoRule_SecondGroupOfPkz6", Pkz6, Second, "0", "0", "0"},
        ApplyRow{"NoRule_ProductWithoutGroups", Pkz2, First, "10", "01", "01"},
        ApplyRow{"NoRule_NoProduct", NoProduct, Second, "10", "01", "01"}),
    [](const testing::TestParamInfo<ApplyRow> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kwaro
