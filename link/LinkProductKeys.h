#pragma once
// Each product's name in a link. A link must outlive the catalogue's order:
// a later price list may add, drop or move products, so a link names them
// by key, never by catalogue index, and a key today's catalogue lacks is a
// product the link cannot be opened without.

#include <optional>
#include <string_view>

namespace kwaro {

// The key of a catalogue index (0..32), empty for any other.
std::string_view LinkProductKey(int product);
// The catalogue index of a key, or nothing for a key today's catalogue lacks.
std::optional<int> ProductOfLinkKey(std::string_view key);

}  // namespace kwaro
