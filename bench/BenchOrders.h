#pragma once
// Long orders for the benchmarks, made from the catalogue itself: line k holds
// product (k - 1) mod 33, so every product, option line, cable-length note and
// threshold line of the document turns up again and again.

#include "order/OrderSnapshot.h"

#include <string>
#include <vector>

namespace kwaro::bench {

// An order of `lines` lines as the window would hold it: each product with the
// options its set-up ticks plus the first item of an untouched group, its
// thresholds filled in, quantities 1..5, line values and total as the window
// computes them.
OrderSnapshot LongOrder(int lines);

// The price field texts of the order, line 1 first.
std::vector<std::string> LineValueTexts(const OrderSnapshot &order);

}  // namespace kwaro::bench
