// Which entries the price list holds, the surcharges with their on-request
// flags, the cable-length prices, and the amounts shared between entries.
// Unit prices are checked through the line prices of every product.

#include "catalogue/Catalogue.h"
#include "catalogue/PriceList.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwaro {
namespace {

using enum OptionGroupId;

TEST(PriceList, UnitPricesExistForAllButTheProductsSoldByCableLength)
{
    const std::vector<int> byLength = {15, 18, 19, 20, 22, 23, 24, 25};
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
    EXPECT_FALSE(UnitPrice(NoProduct));
    EXPECT_FALSE(UnitPrice(33));
}

struct SurchargeRow {
    int index;
    OptionGroupId group;
    int position;
    float amount;
    bool onRequest;
};

const SurchargeRow kSurcharges[] = {
    {2, First, 0, 69, false},    {2, First, 1, 140, false},   {2, Second, 0, 310, false},
    {4, First, 0, 0, true},      {4, First, 1, 0, true},      {4, First, 2, 0, true},
    {6, First, 0, 0, true},      {8, First, 0, 0, false},     {8, First, 1, 0, false},
    {8, First, 2, -48, false},   {8, Second, 0, 310, false},  {9, First, 0, 330, false},
    {9, First, 1, 99, false},    {9, First, 2, 99, false},    {9, First, 3, 99, false},
    {9, Second, 0, 310, false},
};

// The included power supplies of product 8 cost 0 but are not "on request":
// the order document prints an amount for them, not "Cena na zapytanie".
TEST(PriceList, ExactlyTheSixteenPricedOptionsHaveSurcharges)
{
    int found = 0;
    for (int index = 0; index < ProductCount; ++index)
        for (OptionGroupId group : {First, Second})
            for (int position = 0; position < MaxOptionItems; ++position) {
                const std::optional<Surcharge> surcharge = OptionSurcharge(index, group, position);
                const SurchargeRow *row = nullptr;
                for (const SurchargeRow &candidate : kSurcharges)
                    if (candidate.index == index && candidate.group == group && candidate.position == position)
                        row = &candidate;
                SCOPED_TRACE("index " + std::to_string(index) + (group == First ? " first " : " second ") +
                             std::to_string(position));
                ASSERT_EQ(surcharge.has_value(), row != nullptr);
                if (!row)
                    continue;
                ++found;
                EXPECT_EQ(surcharge->amount, row->amount);
                EXPECT_EQ(surcharge->onRequest, row->onRequest);
            }
    EXPECT_EQ(found, 16);
}

TEST(PriceList, DisplayOptionsCostWhatTheModuleCostsAlone)
{
    EXPECT_EQ(OptionSurcharge(2, Second, 0)->amount, *UnitPrice(11));
    EXPECT_EQ(OptionSurcharge(8, Second, 0)->amount, *UnitPrice(12));
    EXPECT_EQ(OptionSurcharge(9, Second, 0)->amount, *UnitPrice(14));
}

TEST(PriceList, SharedAmountsAgreeInEveryUse)
{
    EXPECT_EQ(*UnitPrice(0), 810);
    EXPECT_EQ(*UnitPrice(1), 810);
    for (int index : {11, 12, 14})
        EXPECT_EQ(*UnitPrice(index), 310) << "index " << index;
    EXPECT_EQ(*CableLengthPrice(20, 0), 155);
    EXPECT_EQ(*CableLengthPrice(22, 0), 155);
    EXPECT_EQ(*UnitPrice(21), 460);
    EXPECT_EQ(*CableLengthPrice(24, 1), 460);
    EXPECT_EQ(*UnitPrice(29), 249);
    EXPECT_EQ(*UnitPrice(32), 249);
}

struct LengthRow {
    int index;
    std::vector<float> prices;  // by position in the second group
};

const LengthRow kLengths[] = {
    {15, {39, 55, 65}},  {18, {115, 127}}, {19, {149, 160, 175, 190}}, {20, {155, 166}},
    {22, {155, 164}},    {23, {159, 165}}, {24, {439, 460}},           {25, {469, 475}},
};

TEST(PriceList, CableLengthPricesExistForEveryListedLengthAndNoOther)
{
    for (const LengthRow &row : kLengths) {
        SCOPED_TRACE("index " + std::to_string(row.index));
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
    EXPECT_FALSE(CableLengthPrice(0, 0));
    EXPECT_FALSE(CableLengthPrice(21, 0));
}

}  // namespace
}  // namespace kwaro
