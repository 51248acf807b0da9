/*
 * Allocates the buffer's storage and moves the written bytes to a larger block when room() runs
 * short.
 */
#include "order/ByteBuffer.h"

#include <algorithm>

namespace kwaro {

ByteBuffer::ByteBuffer(std::size_t capacity)
{
    if (capacity > 0) {
        storage_ = std::make_unique_for_overwrite<char[]>(capacity);
        end_ = storage_.get();
        limit_ = end_ + capacity;
    }
}

void ByteBuffer::grow(std::size_t count)
{
    const std::size_t size = this->size();
    // At least doubles, or more if needed: capacity 16, size 10 and count 40 give 50, not 32.
    const std::size_t capacity = std::max(static_cast<std::size_t>(limit_ - storage_.get()) * 2, size + count);
    auto storage = std::make_unique_for_overwrite<char[]>(capacity);
    if (size > 0)
        std::memcpy(storage.get(), storage_.get(), size);
    // Frees the old block, so pointers from earlier room() or view() calls dangle.
    storage_ = std::move(storage);
    end_ = storage_.get() + size;
    limit_ = storage_.get() + capacity;
}

}  // namespace kwaro
