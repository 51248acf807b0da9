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

// Takes the document piece by piece: the pieces of a line, then its end.
class DocumentSink
{
public:
    virtual ~DocumentSink() = default;
    virtual void append(std::string_view utf8Piece) = 0;
    virtual void endLine() = 0;
};

void RenderOrderDocument(const OrderSnapshot &order, DocumentSink &sink);

// The lines as texts of their own.
std::vector<std::string> RenderOrderDocument(const OrderSnapshot &order);

}  // namespace kwaro
