#pragma once
// Renders an order snapshot as the lines of the order document: UTF-8 text,
// without line ends, in document order. Rendering has no failure: every
// snapshot, empty texts and lines without a product included, gives a
// document.

#include "order/OrderSnapshot.h"

#include <string>
#include <string_view>
#include <vector>

namespace kwaro {

std::vector<std::string> RenderOrderDocument(const OrderSnapshot &order);

// TABs after a printed product name of this text (its UTF-8 bytes count).
int TabsAfterName(std::string_view printedName);

}  // namespace kwaro
