#include "catalogue/OptionRules.h"

#include <algorithm>

namespace kwaro {
namespace {

int ItemCount(const GroupState &state) { return std::clamp(state.count, 0, MaxOptionItems); }

void ApplyPairwiseExclusion(GroupState &state)
{
    state.enabled[1] = !state.ticked[0];
    state.enabled[0] = !state.ticked[1];
}

// Only the items listed for the first ticked position are touched; the rest
// keep their flags. So an item disabled by an earlier click can stay disabled:
// PKZ 24 with "RS-232" and "4-20mA" ticked has "Ethernet" and "RS-485"
// disabled; unticking "RS-232" makes "4-20mA" the first ticked item, whose
// branch disables "Ethernet" only, and "RS-485" stays disabled.
void ApplyFirstTickedChain(const OptionRule &rule, GroupState &state)
{
    const int count = ItemCount(state);
    for (int p = 0; p < count; ++p) {
        if (!state.ticked[p])
            continue;
        for (int q = 0; q < count; ++q)
            if (rule.disabledWhenFirstTicked[p] & (1u << q))
                state.enabled[q] = false;
        return;
    }
    for (int p = 0; p < count; ++p)
        state.enabled[p] = true;
}

}  // namespace

GroupState SetupState(const OptionGroup &group)
{
    GroupState state;
    state.count = group.itemCount();
    for (int p = 0; p < state.count; ++p) {
        state.ticked[p] = (group.setupTicked >> p) & 1u;
        state.enabled[p] = !((group.setupDisabled >> p) & 1u);
    }
    return state;
}

void ApplyOptionRule(int product, OptionGroupId group, GroupState &state)
{
    const Product *entry = FindProduct(product);
    const OptionGroup *options = entry ? entry->group(group) : nullptr;
    if (!options)
        return;
    switch (options->rule.kind) {
    case RuleKind::None:
        return;
    case RuleKind::PairwiseExclusion:
        ApplyPairwiseExclusion(state);
        return;
    case RuleKind::FirstTickedChain:
        ApplyFirstTickedChain(options->rule, state);
        return;
    }
}

}  // namespace kwaro
