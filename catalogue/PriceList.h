#pragma once
// The price list: every amount a line value or a printed price is made of.
// Amounts are whole zloty, net of VAT, held as 32-bit floats (exact for all
// of them).

#include "catalogue/Catalogue.h"

#include <optional>

namespace kwaro {

struct Surcharge {
    float amount = 0;
    bool onRequest = false;  // priced on request: adds 0, printed "Cena na zapytanie"
};

// Price of one piece, for the 25 products that have one.
std::optional<float> UnitPrice(int product);

// Per-piece surcharge of an option item, for the 16 priced items.
std::optional<Surcharge> OptionSurcharge(int product, OptionGroupId group, int position);

// Price of one piece with the cable length at `position` of the second group,
// for the 8 products sold by cable length.
std::optional<float> CableLengthPrice(int product, int position);

// True for the products sold by cable length (no unit price of their own).
bool IsSoldByCableLength(int product);

}  // namespace kwaro
