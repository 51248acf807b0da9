#include "link/OrderLink.h"

#include <array>
#include <deque>

namespace kwaro {
namespace {

// A group's whole state in one byte: ticks in the low half, enabled flags in
// the high half. 256 states, each with at most four clicks out of it.
int StateCode(const GroupState &state)
{
    int code = 0;
    for (int p = 0; p < state.count; ++p) {
        if (state.ticked[static_cast<std::size_t>(p)])
            code |= 1 << p;
        if (state.enabled[static_cast<std::size_t>(p)])
            code |= 1 << (p + MaxOptionItems);
    }
    return code;
}

}  // namespace

// A breadth-first search over the states the window's clicks lead to: a
// click flips an enabled item's tick and the group's rule then sets the
// enabled flags, which may depend on the way there (an item a first tick
// disabled can stay disabled), so the ticks alone do not name a state.
std::optional<std::vector<int>> ClicksReaching(int product, OptionGroupId group, const GroupState &target)
{
    const Product *entry = FindProduct(product);
    const OptionGroup *options = entry ? entry->group(group) : nullptr;
    if (!options)
        return target.count == 0 ? std::optional<std::vector<int>>(std::vector<int>{}) : std::nullopt;
    const GroupState start = SetupState(*options);
    if (target.count != start.count)
        return std::nullopt;
    const int goal = StateCode(target);
    constexpr int StateCount = 1 << (2 * MaxOptionItems);
    std::array<int, StateCount> cameFrom;
    std::array<int, StateCount> clickedPosition{};
    cameFrom.fill(-1);
    std::array<GroupState, StateCount> states{};
    const int first = StateCode(start);
    cameFrom[static_cast<std::size_t>(first)] = first;
    states[static_cast<std::size_t>(first)] = start;
    std::deque<int> queue{first};
    while (!queue.empty() && cameFrom[static_cast<std::size_t>(goal)] < 0) {
        const int code = queue.front();
        queue.pop_front();
        const GroupState from = states[static_cast<std::size_t>(code)];
        for (int p = 0; p < from.count; ++p) {
            if (!from.enabled[static_cast<std::size_t>(p)])
                continue;
            GroupState next = from;
            next.ticked[static_cast<std::size_t>(p)] = !next.ticked[static_cast<std::size_t>(p)];
            ApplyOptionRule(product, group, next);
            const int nextCode = StateCode(next);
            if (cameFrom[static_cast<std::size_t>(nextCode)] >= 0)
                continue;
            cameFrom[static_cast<std::size_t>(nextCode)] = code;
            clickedPosition[static_cast<std::size_t>(nextCode)] = p;
            states[static_cast<std::size_t>(nextCode)] = next;
            queue.push_back(nextCode);
        }
    }
    if (cameFrom[static_cast<std::size_t>(goal)] < 0)
        return std::nullopt;
    std::vector<int> clicks;
    for (int code = goal; code != first; code = cameFrom[static_cast<std::size_t>(code)])
        clicks.insert(clicks.begin(), clickedPosition[static_cast<std::size_t>(code)]);
    return clicks;
}

}  // namespace kwaro
