#include "catalogue/PriceList.h"

#include "catalogue/ProductIndex.h"

#include <array>
#include <optional>

namespace kwaro {
namespace {

// Amounts that several entries share. Each is stored once here, so that a
// new price list changes every use of it together.
namespace Shared {
constexpr float Pkz2And3 = 810;
constexpr float DisplayModule = 310;    // DMV 6a, 6b, 24 and the display options
constexpr float Pkz24SerialOr420 = 99;  // "RS-232", "RS-485", "4-20mA" of PKZ 24
constexpr float Pt100FourWire2m = 155;  // also Pt100 6 kV two-wire, 2 m
constexpr float PtcPt100Harness = 460;  // also Pt100 30 kV two-wire, 3 m
constexpr float Kpr12bOrEln12Mount = 249;
}  // namespace Shared

constexpr std::optional<float> None = std::nullopt;

constexpr std::array<std::optional<float>, ProductCount> UnitPrices = {
    Shared::Pkz2And3,       // 0  PKZ 2
    Shared::Pkz2And3,       // 1  PKZ 3
    1980.0f,                // 2  PKZ 6, base
    798.0f,                 // 3  PKZ 12
    930.0f,                 // 4  PKZ 12W, base
    980.0f,                 // 5  PKZ 12D
    1070.0f,                // 6  PKZ 12WD, base
    879.0f,                 // 7  PKZ 13
    788.0f,                 // 8  PKZ 18, base
    1870.0f,                // 9  PKZ 24, base
    340.0f,                 // 10 ELN 3
    Shared::DisplayModule,  // 11 DMV 6a
    Shared::DisplayModule,  // 12 DMV 6b
    380.0f,                 // 13 DMV 6c
    Shared::DisplayModule,  // 14 DMV 24
    None,                   // 15 sold by cable length
    369.0f,                 // 16 PTC harness Standard
    490.0f,                 // 17 PTC-9 harness
    None,
    None,
    None,                     // 18..20 sold by cable length
    Shared::PtcPt100Harness,  // 21 PTC+Pt100 harness
    None,
    None,
    None,
    None,                        // 22..25 sold by cable length
    279.0f,                      // 26 KTSB-ZL
    935.0f,                      // 27 Tester PKZ 12
    219.0f,                      // 28 KPR 12A
    Shared::Kpr12bOrEln12Mount,  // 29 KPR 12B
    259.0f,                      // 30 KPR 12C
    299.0f,                      // 31 ELN12 with cover
    Shared::Kpr12bOrEln12Mount,  // 32 ELN12 for mounting in a cover
};

// A surcharge is either an amount of its own or the unit price entry of the
// product the option stands for (the display options are the display modules
// sold on their own).
struct SurchargeEntry {
    int product;
    OptionGroupId group;
    int position;
    float amount;
    int unitPriceOf = NoProduct;
    bool onRequest = false;
};

constexpr auto First = OptionGroupId::First;
constexpr auto Second = OptionGroupId::Second;
constexpr bool OnRequest = true;

constexpr SurchargeEntry Surcharges[] = {
    {ProductIndex::Pkz6, First, 0, 69},
    {ProductIndex::Pkz6, First, 1, 140},
    {ProductIndex::Pkz6, Second, 0, 0, ProductIndex::Dmv6a},
    {ProductIndex::Pkz12W, First, 0, 0, NoProduct, OnRequest},
    {ProductIndex::Pkz12W, First, 1, 0, NoProduct, OnRequest},
    {ProductIndex::Pkz12W, First, 2, 0, NoProduct, OnRequest},
    {ProductIndex::Pkz12WD, First, 0, 0, NoProduct, OnRequest},
    {ProductIndex::Pkz18, First, 0, 0},  // included in the unit price
    {ProductIndex::Pkz18, First, 1, 0},  // included in the unit price
    {ProductIndex::Pkz18, First, 2, -48},
    {ProductIndex::Pkz18, Second, 0, 0, ProductIndex::Dmv6b},
    {ProductIndex::Pkz24, First, 0, 330},
    {ProductIndex::Pkz24, First, 1, Shared::Pkz24SerialOr420},
    {ProductIndex::Pkz24, First, 2, Shared::Pkz24SerialOr420},
    {ProductIndex::Pkz24, First, 3, Shared::Pkz24SerialOr420},
    {ProductIndex::Pkz24, Second, 0, 0, ProductIndex::Dmv24},
};

struct CableLengthEntry {
    int product;
    std::array<std::optional<float>, MaxOptionItems> byPosition;
};

constexpr CableLengthEntry CableLengths[] = {
    {ProductIndex::CzujnikPtc, {39.0f, 55.0f, 65.0f, None}},
    {ProductIndex::Pt100_2p, {115.0f, 127.0f, None, None}},
    {ProductIndex::Pt100_3p, {149.0f, 160.0f, 175.0f, 190.0f}},
    {ProductIndex::Pt100_4p, {Shared::Pt100FourWire2m, 166.0f, None, None}},
    {ProductIndex::Pt100_6kV_2p, {Shared::Pt100FourWire2m, 164.0f, None, None}},
    {ProductIndex::Pt100_6kV_3p, {159.0f, 165.0f, None, None}},
    {ProductIndex::Pt100_30kV_2p, {439.0f, Shared::PtcPt100Harness, None, None}},
    {ProductIndex::Pt100_30kV_3p, {469.0f, 475.0f, None, None}},
};

const CableLengthEntry *FindCableLengths(int product)
{
    for (const auto &entry : CableLengths)
        if (entry.product == product)
            return &entry;
    return nullptr;
}

}  // namespace

std::optional<float> UnitPrice(int product)
{
    if (product < 0 || product >= ProductCount)
        return std::nullopt;
    return UnitPrices[product];
}

std::optional<Surcharge> OptionSurcharge(int product, OptionGroupId group, int position)
{
    for (const auto &entry : Surcharges) {
        if (entry.product != product || entry.group != group || entry.position != position)
            continue;
        const float amount = entry.unitPriceOf >= 0 ? *UnitPrices[entry.unitPriceOf] : entry.amount;
        return Surcharge{amount, entry.onRequest};
    }
    return std::nullopt;
}

std::optional<float> CableLengthPrice(int product, int position)
{
    const CableLengthEntry *entry = FindCableLengths(product);
    if (!entry || position < 0 || position >= MaxOptionItems)
        return std::nullopt;
    return entry->byPosition[position];
}

bool IsSoldByCableLength(int product) { return FindCableLengths(product) != nullptr; }

}  // namespace kwaro
