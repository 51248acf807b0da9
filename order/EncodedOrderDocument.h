#pragma once
// The order document as the bytes of its file, made in one pass into one
// buffer: the same bytes as encoding each line of RenderOrderDocument with
// DocumentEncoder and ending it with CR LF. The runs that depend on the
// catalogue alone are encoded once per run of the program, in the encoder's
// encoding, and copied from then on.

#include "order/ByteBuffer.h"
#include "order/DocumentEncoding.h"
#include "order/OrderSnapshot.h"

namespace kwaro {

// The encoder must be valid (DocumentEncoder::isValid).
ByteBuffer EncodedOrderDocument(const OrderSnapshot &order, const DocumentEncoder &encoder);

}  // namespace kwaro
