#include "link/LinkProductKeys.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"

#include <array>

namespace kwaro {
namespace {

namespace P = ProductIndex;

struct KeyEntry {
    int product;
    std::string_view key;  // lower-case letters, digits and "-" only
};

// Never change a key once released: links already sent name products by it.
constexpr std::array<KeyEntry, ProductCount> Keys = {{
    {P::Pkz2, "pkz2"},
    {P::Pkz3, "pkz3"},
    {P::Pkz6, "pkz6"},
    {P::Pkz12, "pkz12"},
    {P::Pkz12W, "pkz12w"},
    {P::Pkz12D, "pkz12d"},
    {P::Pkz12WD, "pkz12wd"},
    {P::Pkz13, "pkz13"},
    {P::Pkz18, "pkz18"},
    {P::Pkz24, "pkz24"},
    {P::Eln3, "eln3"},
    {P::Dmv6a, "dmv6a"},
    {P::Dmv6b, "dmv6b"},
    {P::Dmv6c, "dmv6c"},
    {P::Dmv24, "dmv24"},
    {P::CzujnikPtc, "ptc"},
    {P::WiazkaPtcStandard, "ptc-std"},
    {P::WiazkaPtc9, "ptc9"},
    {P::Pt100_2p, "pt100-2p"},
    {P::Pt100_3p, "pt100-3p"},
    {P::Pt100_4p, "pt100-4p"},
    {P::WiazkaPtcPt100, "ptc-pt100"},
    {P::Pt100_6kV_2p, "pt100-6kv-2p"},
    {P::Pt100_6kV_3p, "pt100-6kv-3p"},
    {P::Pt100_30kV_2p, "pt100-30kv-2p"},
    {P::Pt100_30kV_3p, "pt100-30kv-3p"},
    {P::KtsbZl, "ktsb-zl"},
    {P::TesterPkz12, "tester-pkz12"},
    {P::Kpr12A, "kpr12a"},
    {P::Kpr12B, "kpr12b"},
    {P::Kpr12C, "kpr12c"},
    {P::Eln12ZPokrywa, "eln12-pokrywa"},
    {P::Eln12DoPokrywy, "eln12-w-pokrywie"},
}};

constexpr bool InCatalogueOrder()
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i].product != static_cast<int>(i))
            return false;
    return true;
}
static_assert(InCatalogueOrder(), "one key per product, in catalogue order");

constexpr bool KeysDiffer()
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        for (std::size_t j = i + 1; j < Keys.size(); ++j)
            if (Keys[i].key == Keys[j].key)
                return false;
    return true;
}
static_assert(KeysDiffer(), "no two products share a key");

}  // namespace

std::string_view LinkProductKey(int product)
{
    if (product < 0 || product >= ProductCount)
        return {};
    return Keys[static_cast<std::size_t>(product)].key;
}

std::optional<int> ProductOfLinkKey(std::string_view key)
{
    for (const KeyEntry &entry : Keys)
        if (entry.key == key)
            return entry.product;
    return std::nullopt;
}

}  // namespace kwaro
