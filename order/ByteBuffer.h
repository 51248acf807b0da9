#pragma once
// Bytes written front to back into storage that is never zero-filled, with
// the room check inline: a long document is thousands of short copies, and
// std::string spends more on each call than on the copy itself.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace kwaro {

class ByteBuffer
{
public:
    explicit ByteBuffer(std::size_t capacity = 0);

    void append(std::string_view bytes)
    {
        if (bytes.empty())
            return;  // an empty view may hold no address at all, nor the buffer yet
        char *at = room(bytes.size());
        std::memcpy(at, bytes.data(), bytes.size());
        end_ = at + bytes.size();
    }

    // The same for bytes stored with slack after them: copies whole chunks
    // of Chunk bytes, so a 40-byte option line is three 16-byte moves and no
    // call. Up to Chunk - 1 bytes after `bytes` are read (and overwritten
    // here by what comes next), so they must belong to the same storage.
    static constexpr std::size_t Chunk = 16;
    void appendWithSlack(std::string_view bytes)
    {
        char *at = room(bytes.size() + Chunk - 1);
        for (std::size_t done = 0; done < bytes.size(); done += Chunk)
            std::memcpy(at + done, bytes.data() + done, Chunk);
        end_ = at + bytes.size();
    }

    // Room for `count` more bytes, to be written in place and then kept
    // with commit(end of what was written).
    char *room(std::size_t count)
    {
        if (static_cast<std::size_t>(limit_ - end_) < count)
            grow(count);
        return end_;
    }
    void commit(char *end) { end_ = end; }

    std::string_view view() const { return {storage_.get(), size()}; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - storage_.get()); }

private:
    void grow(std::size_t count);

    std::unique_ptr<char[]> storage_;
    char *end_ = nullptr;    // of the bytes written
    char *limit_ = nullptr;  // of the storage
};

}  // namespace kwaro
