// Which entries the price list holds, the surcharges with their on-request
// flags, the cable-length prices, and the amounts shared between entries.
// Unit prices are checked through the line prices of every product.

#include "catalogue/Catalogue.h"
#include "catalogue/PriceList.h"
#include "catalogue/ProductIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwaro {
namespace {

using enum OptionGroupId;
using namespace ProductIndex;

// Both lists are filled in one walk over the indices 0 to ProductCount - 1 and compared with the
// same expected list, so a product lacks a unit price exactly when it is sold by cable length.
TEST(PriceList, UnitPricesExistForAllButTheProductsSoldByCableLength)
{
    // Has to stand in ascending index order: the loop appends indices as it meets them, and vector
    // equality counts order as well as content.
    const std::vector<int> byLength = {CzujnikPtc,   Pt100_2p,     Pt100_3p,      Pt100_4p,
                                       Pt100_6kV_2p, Pt100_6kV_3p, Pt100_30kV_2p, Pt100_30kV_3p};
    std::vector<int> withoutUnitPrice;
    std::vector<int> soldByLength;
    for (int index = 0; index < ProductCount; ++index) {
        if (!UnitPrice(index))
            withoutUnitPrice.push_back(index);
        if (IsSoldByCableLength(index))
            soldByLength.push_back(index);
    }
    EXPECT_EQ(withoutUnitPrice, byLength);
    EXPECT_EQ(soldByLength, byLength);
    // For NoProduct and for 33 the answer must be an empty optional, not a price of 0.
    EXPECT_FALSE(UnitPrice(NoProduct));
    EXPECT_FALSE(UnitPrice(33));
}

// One expected answer of OptionSurcharge, keyed by index, group and position. A negative amount,
// as the -48 of Pkz18, lowers the price.
struct SurchargeRow {
    int index;
    OptionGroupId group;
    int position;
    float amount;
    bool onRequest;
};

// Each key may occur once. The lookup below keeps the last matching row, and `found` counts
// visited positions rather than rows, so a second row for a key would replace the first one
// unnoticed.
const SurchargeRow kSurcharges[] = {
    {Pkz6, First, 0, 69, false},     {Pkz6, First, 1, 140, false},   {Pkz6, Second, 0, 310, false},
    {Pkz12W, First, 0, 0, true},     {Pkz12W, First, 1, 0, true},    {Pkz12W, First, 2, 0, true},
    {Pkz12WD, First, 0, 0, true},    {Pkz18, First, 0, 0, false},    {Pkz18, First, 1, 0, false},
    {Pkz18, First, 2, -48, false},   {Pkz18, Second, 0, 310, false}, {Pkz24, First, 0, 330, false},
    {Pkz24, First, 1, 99, false},    {Pkz24, First, 2, 99, false},   {Pkz24, First, 3, 99, false},
    {Pkz24, Second, 0, 310, false},
};

// The included power supplies of PKZ 18 cost 0 but are not "on request":
// the order document prints an amount for them, not "Cena na zapytanie".
TEST(PriceList, ExactlyTheSixteenPricedOptionsHaveSurcharges)
{
    int found = 0;
    for (int index = 0; index < ProductCount; ++index)
        for (OptionGroupId group : {First, Second})
            for (int position = 0; position < MaxOptionItems; ++position) {
                // Positions without a row are asked for too, so a surcharge that the table does
                // not list fails the test just as a missing one does.
                const std::optional<Surcharge> surcharge = OptionSurcharge(index, group, position);
                const SurchargeRow *row = nullptr;
                for (const SurchargeRow &candidate : kSurcharges)
                    if (candidate.index == index && candidate.group == group && candidate.position == position)
                        row = &candidate;
                SCOPED_TRACE("index " + std::to_string(index) + (group == First ? " first " : " second ") +
                             std::to_string(position));
                // Must be an ASSERT: it ends the test on a mismatch, so once a row is known to
                // exist the optional can be dereferenced below.
                ASSERT_EQ(surcharge.has_value(), row != nullptr);
                if (!row)
                    continue;
                ++found;
                EXPECT_EQ(surcharge->amount, row->amount);
                EXPECT_EQ(surcharge->onRequest, row->onRequest);
            }
    // Catches table rows the loops never reach. A row with a position of MaxOptionItems or more
    // would match nothing and leave the count below 16.
    EXPECT_EQ(found, 16);
}

TEST(PriceList, DisplayOptionsCostWhatTheModuleCostsAlone)
{
    EXPECT_EQ(OptionSurcharge(Pkz6, Second, 0)->amount, *UnitPrice(Dmv6a));
    EXPECT_EQ(OptionSurcharge(Pkz18, Second, 0)->amount, *UnitPrice(Dmv6b));
    EXPECT_EQ(OptionSurcharge(Pkz24, Second, 0)->amount, *UnitPrice(Dmv24));
}

// Each use is compared with a literal amount, so changing a shared price in one entry alone, say
// 155 for Pt100_4p but not for Pt100_6kV_2p, fails here.
TEST(PriceList, SharedAmountsAgreeInEveryUse)
{
    EXPECT_EQ(*UnitPrice(Pkz2), 810);
    EXPECT_EQ(*UnitPrice(Pkz3), 810);
    for (int index : {Dmv6a, Dmv6b, Dmv24})
        EXPECT_EQ(*UnitPrice(index), 310) << "index " << index;
    EXPECT_EQ(*CableLengthPrice(Pt100_4p, 0), 155);
    EXPECT_EQ(*CableLengthPrice(Pt100_6kV_2p, 0), 155);
    EXPECT_EQ(*UnitPrice(WiazkaPtcPt100), 460);
    EXPECT_EQ(*CableLengthPrice(Pt100_30kV_2p, 1), 460);
    EXPECT_EQ(*UnitPrice(Kpr12B), 249);
    EXPECT_EQ(*UnitPrice(Eln12DoPokrywy), 249);
}

struct LengthRow {
    int index;
    std::vector<float> prices;  // by position in the second group
};

// Lists the same eight products as `byLength` above; a product newly sold by length belongs in
// both.
const LengthRow kLengths[] = {
    {CzujnikPtc, {39, 55, 65}},   {Pt100_2p, {115, 127}},     {Pt100_3p, {149, 160, 175, 190}},
    {Pt100_4p, {155, 166}},       {Pt100_6kV_2p, {155, 164}}, {Pt100_6kV_3p, {159, 165}},
    {Pt100_30kV_2p, {439, 460}},  {Pt100_30kV_3p, {469, 475}},
};

TEST(PriceList, CableLengthPricesExistForEveryListedLengthAndNoOther)
{
    for (const LengthRow &row : kLengths) {
        SCOPED_TRACE("index " + std::to_string(row.index));
        // Runs past the listed prices on purpose: Pt100_2p has 115 and 127 at positions 0 and 1,
        // and from position 2 on the answer must be empty.
        for (int position = 0; position < MaxOptionItems; ++position) {
            const std::optional<float> price = CableLengthPrice(row.index, position);
            if (position < static_cast<int>(row.prices.size())) {
                ASSERT_TRUE(price) << "position " << position;
                EXPECT_EQ(*price, row.prices[position]) << "position " << position;
            } else {
                EXPECT_FALSE(price) << "position " << position;
            }
        }
    }
    // Products with a unit price have no length price, even at position 0.
    EXPECT_FALSE(CableLengthPrice(Pkz2, 0));
    EXPECT_FALSE(CableLengthPrice(WiazkaPtcPt100, 0));
}

}  // namespace
}  // namespace kwaro
