/*
 * Turns the layout's calls into UTF-8 pieces for a sink. RenderDocument drives SinkOutput, which
 * forwards each piece to the DocumentSink; the overload returning a vector plugs in a
 * LineCollector, which joins pieces until endLine closes the line.
 */
#include "order/OrderDocument.h"

#include "order/DocumentRendering.h"
#include "order/Utf8Text.h"

#include <charconv>

namespace kwaro {
namespace {

// The layout's output as UTF-8 pieces for a DocumentSink. Fragments are
// rendered where they stand; what the user typed goes out as valid UTF-8,
// whatever the snapshot holds.
class SinkOutput
{
public:
    using Prepared = std::string;

    explicit SinkOutput(DocumentSink &sink) : sink_(sink) {}

    void text(std::string_view utf8) { sink_.append(utf8); }
    void typed(std::string_view text)
    {
        if (IsValidUtf8(text))
            sink_.append(text);
        else
            sink_.append(RepairedUtf8(text));
    }
    void number(long long value)
    {
        // A 64-bit value takes at most 20 characters, as -9223372036854775808 does, so to_chars
        // cannot run out of room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        sink_.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void fragment(const rendering::FragmentKey &key) { rendering::RenderFragment(key, *this); }
    Prepared prepare(std::string_view utf8, std::string_view typedText)
    {
        // The typed part is repaired here, so prepared() can forward the result without checking
        // it again.
        return std::string(utf8) + (IsValidUtf8(typedText) ? std::string(typedText) : RepairedUtf8(typedText));
    }
    void prepared(const Prepared &text) { sink_.append(text); }
    void endLine() { sink_.endLine(); }

private:
    DocumentSink &sink_;
};

class LineCollector : public DocumentSink
{
public:
    void append(std::string_view piece) override { current_ += piece; }
    void endLine() override
    {
        lines_.push_back(std::move(current_));
        // A moved-from string has an unspecified value; without the clear, the next line could
        // start with leftovers.
        current_.clear();
    }
    // Pieces appended after the last endLine stay in current_ and are not returned.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::string current_;
    std::vector<std::string> lines_;
};

static_assert(rendering::DocumentOutput<SinkOutput>);

}  // namespace

void RenderOrderDocument(const OrderSnapshot &order, DocumentSink &sink)
{
    SinkOutput output(sink);
    rendering::RenderDocument(order, output);
}

std::vector<std::string> RenderOrderDocument(const OrderSnapshot &order)
{
    LineCollector collector;
    RenderOrderDocument(order, collector);
    return collector.take();
}

}  // namespace kwaro
