#pragma once
// Options that exclude each other are enforced by disabling items, never by
// unticking them: after every click the group's rule looks at the ticks and
// sets the enabled flags.

#include "catalogue/Catalogue.h"

#include <array>

namespace kwaro {

struct GroupState {
    int count = 0;  // items in the group
    std::array<bool, MaxOptionItems> ticked{};
    std::array<bool, MaxOptionItems> enabled{};

    friend bool operator==(const GroupState &, const GroupState &) = default;
};

// The state a group is in right after its product has been chosen.
GroupState SetupState(const OptionGroup &group);

// Applies the rule of (product, group) to the current ticks. Changes enabled
// flags only; a pair without a rule leaves the state as it is.
void ApplyOptionRule(int product, OptionGroupId group, GroupState &state);

}  // namespace kwaro
