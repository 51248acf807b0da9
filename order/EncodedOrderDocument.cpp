#include "order/EncodedOrderDocument.h"

#include "order/DocumentRendering.h"

#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kwaro {
namespace {

using rendering::FragmentKey;
using rendering::FragmentSlotCount;

// A fragment is made of the program's own texts only.
class FragmentOutput
{
public:
    FragmentOutput(const DocumentEncoder &encoder, std::string &bytes) : encoder_(encoder), bytes_(bytes) {}
    void text(std::string_view utf8) { encoder_.append(bytes_, utf8); }

private:
    const DocumentEncoder &encoder_;
    std::string &bytes_;
};

// The encoded bytes of every fragment the catalogue has, one after the other
// in one string with a chunk of slack at its end, so that every fragment can
// be copied in whole chunks. Built on the first document and kept for the
// run: the catalogue and the encoding never change while the program runs.
class EncodedFragments
{
public:
    // One table per encoding for the whole run; a program writes in one.
    static const EncodedFragments &Instance(const DocumentEncoder &encoder)
    {
        static std::mutex mutex;
        static std::map<std::string, std::unique_ptr<const EncodedFragments>> tables;
        const std::lock_guard lock(mutex);
        std::unique_ptr<const EncodedFragments> &fragments = tables[encoder.encoding().name()];
        if (!fragments)
            fragments.reset(new EncodedFragments(encoder));
        return *fragments;
    }

    std::string_view bytes(const FragmentKey &key) const
    {
        const auto slot = static_cast<std::size_t>(rendering::FragmentSlot(key));
        return std::string_view(all_).substr(starts_[slot], starts_[slot + 1] - starts_[slot]);
    }

private:
    explicit EncodedFragments(const DocumentEncoder &encoder)
    {
        FragmentOutput output(encoder, all_);
        for (int slot = 0; slot < FragmentSlotCount; ++slot) {
            starts_[static_cast<std::size_t>(slot)] = all_.size();
            rendering::RenderFragment(rendering::FragmentOfSlot(slot), output);
        }
        starts_.back() = all_.size();
        all_.append(ByteBuffer::Chunk, '\0');
    }

    std::string all_;
    std::array<std::size_t, FragmentSlotCount + 1> starts_{};
};

// The layout's output as the file's bytes.
class ByteOutput
{
public:
    using Prepared = std::string;

    ByteOutput(const DocumentEncoder &encoder, const EncodedFragments &fragments, ByteBuffer &bytes)
        : encoder_(encoder), fragments_(fragments), bytes_(bytes)
    {}

    // The program's own texts are valid UTF-8, which no encoding lengthens.
    void text(std::string_view utf8) { bytes_.commit(encoder_.write(bytes_.room(utf8.size()), utf8)); }
    // The encoder repairs text that is not UTF-8, which may lengthen it, and
    // keeps line breaks out.
    void typed(std::string_view text)
    {
        bytes_.commit(encoder_.write(bytes_.room(encoder_.maxBytes(text.size())), text));
    }
    void number(long long value)
    {
        constexpr std::size_t MostDigits = 20;
        char *at = bytes_.room(MostDigits);
        bytes_.commit(std::to_chars(at, at + MostDigits, value).ptr);
    }
    void fragment(const FragmentKey &key) { bytes_.appendWithSlack(fragments_.bytes(key)); }
    // The encoded texts, with a chunk of slack after them.
    Prepared prepare(std::string_view utf8, std::string_view typedText) const
    {
        std::string bytes;
        encoder_.append(bytes, utf8);
        encoder_.append(bytes, typedText);
        bytes.append(ByteBuffer::Chunk, '\0');
        return bytes;
    }
    void prepared(const Prepared &bytes)
    {
        bytes_.appendWithSlack(std::string_view(bytes).substr(0, bytes.size() - ByteBuffer::Chunk));
    }
    void endLine() { bytes_.append(DocumentBytes::LineEnd); }

private:
    const DocumentEncoder &encoder_;
    const EncodedFragments &fragments_;
    ByteBuffer &bytes_;
};

static_assert(rendering::DocumentOutput<ByteOutput>);

}  // namespace

ByteBuffer EncodedOrderDocument(const OrderSnapshot &order, const DocumentEncoder &encoder)
{
    // A main line is about 60 bytes, its option lines some 20 more each.
    constexpr std::size_t TypicalLineBytes = 96;
    ByteBuffer bytes(order.lines.size() * TypicalLineBytes + 1024);
    ByteOutput output(encoder, EncodedFragments::Instance(encoder), bytes);
    rendering::RenderDocument(order, output);
    return bytes;
}

}  // namespace kwaro
