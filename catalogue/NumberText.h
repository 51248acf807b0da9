#pragma once
// Writing numbers as the texts the user and the order document see.

#include "catalogue/NumberFormat.h"
#include "catalogue/NumberReading.h"

#include <string>
#include <string_view>

namespace kwaro {

// Every money text ends in this literal, whatever the number format.
inline constexpr std::string_view MoneySuffix = ",00";

// General number format of a 32-bit float: whole values as plain digits,
// fractions to at most 11 significant digits without trailing zeros, exponent
// form from 1E11 up and below 1E-5. "-" leads negative values.
std::string GeneralNumberText(float value, const NumberFormat &format);

// A fixed-point amount without grouping and without trailing zeros:
// 32280000 gives "3228", 125000 gives "12,5" in the Polish format.
std::string FixedAmountText(FixedAmount amount, const NumberFormat &format);

// A price-list amount as the order document prints it: 1980 gives "1980,00",
// -48 gives "-48,00".
std::string PriceListAmountText(float amount);

}  // namespace kwaro
