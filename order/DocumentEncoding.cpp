#include "order/DocumentEncoding.h"

#include "order/Utf8Text.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>
#include <mutex>

namespace kwaro {

namespace {

// ICU writes the control byte 0x1A for a character it cannot map. Editors on
// Windows show it as a box and older tools take it for the end of the file,
// so it never reaches the document, not even for a typed U+001A.
constexpr char IcuSubstitute = 0x1A;

// A line break pasted into a threshold field ("13" CR LF "0") would split the
// document's line and start a line of its own in the first column; only the
// line ends of the document itself may break a line.
constexpr bool MustNotAppearInALine(unsigned char byte)
{
    return byte == IcuSubstitute || byte == '\r' || byte == '\n';
}

// ASCII that goes out as it is: everything below 0x80 but the three bytes
// above. Most pieces of the document are nothing else.
constexpr std::array<bool, 256> PlainAscii = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0; byte < 0x80; ++byte)
        plain[static_cast<std::size_t>(byte)] = !MustNotAppearInALine(static_cast<unsigned char>(byte));
    return plain;
}();

// Copies the ASCII that goes out as it is, from the start of `text` up to
// the first other byte; returns how many bytes that was. Typed texts are a
// few bytes long, so copying while looking beats a memcpy call after it.
std::size_t CopyPlainAsciiPrefix(std::string_view text, char *out)
{
    std::size_t length = 0;
    while (length < text.size() && PlainAscii[static_cast<unsigned char>(text[length])]) {
        out[length] = text[length];
        ++length;
    }
    return length;
}

}  // namespace

// The byte of every character of the Basic Multilingual Plane that has one,
// taken from the platform's own Windows-1250 converter once: the characters
// the upper half of the code page decodes to, each kept only where encoding
// it gives that very byte back. ASCII stays itself; every other character
// has no byte and prints as "?".
class Windows1250Table {
public:
    static const Windows1250Table *Instance()
    {
        static std::once_flag once;
        static std::unique_ptr<Windows1250Table> table;
        std::call_once(once, [] {
            auto made = std::make_unique<Windows1250Table>();
            if (made->build())
                table = std::move(made);
        });
        return table.get();
    }

    // 0 for no byte: no character above ASCII maps to byte 0.
    unsigned char byteOf(char16_t character) const { return bytes_[character]; }

private:
    bool build()
    {
        QStringDecoder decoder(DocumentBytes::CodePage);
        QStringEncoder encoder(DocumentBytes::CodePage);
        if (!decoder.isValid() || !encoder.isValid())
            return false;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char single = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&single, 1));
            if (decoded.size() != 1 || decoded.front().unicode() < 0x80)
                continue;
            const QByteArray encoded = encoder.encode(decoded);
            if (encoded.size() == 1 && encoded.front() == single)
                bytes_[decoded.front().unicode()] = static_cast<unsigned char>(byte);
        }
        return true;
    }

    std::array<unsigned char, 0x10000> bytes_{};
};

DocumentEncoder::DocumentEncoder() : table_(Windows1250Table::Instance()) {}

void DocumentEncoder::append(std::string &out, std::string_view utf8) const
{
    const std::size_t before = out.size();
    out.resize(before + utf8.size());
    out.resize(static_cast<std::size_t>(write(out.data() + before, utf8) - out.data()));
}

char *DocumentEncoder::write(char *out, std::string_view utf8) const
{
    const std::size_t plain = CopyPlainAsciiPrefix(utf8, out);
    out += plain;
    const std::string_view rest = utf8.substr(plain);
    if (rest.empty())
        return out;
    // A repaired text is never longer in bytes: each ill-formed part becomes
    // one U+FFFD, and that one "?".
    if (IsValidUtf8(rest))
        return writeValid(out, rest);
    return writeValid(out, RepairedUtf8(rest));
}

// Walks valid UTF-8: "ó" (C3 B3) is U+00F3 and byte F3; "🔥" (four bytes,
// beyond the BMP) is one character and one "?".
char *DocumentEncoder::writeValid(char *out, std::string_view utf8) const
{
    const auto *at = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = at + utf8.size();
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80) {
            *out++ = MustNotAppearInALine(lead) ? DocumentBytes::Unmappable : static_cast<char>(lead);
            ++at;
            continue;
        }
        char16_t character = 0;
        if (lead < 0xE0) {
            character = static_cast<char16_t>(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu));
            at += 2;
        } else if (lead < 0xF0) {
            character = static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu));
            at += 3;
        } else {
            at += 4;  // beyond the BMP: no code page has it
        }
        const unsigned char byte = character && table_ ? table_->byteOf(character) : 0;
        *out++ = byte ? static_cast<char>(byte) : DocumentBytes::Unmappable;
    }
    return out;
}

QByteArray DocumentEncoder::encodeLine(std::string_view utf8Line) const
{
    std::string out;
    out.reserve(utf8Line.size());
    append(out, utf8Line);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QByteArray DocumentEncoder::encodeDocument(std::span<const std::string> utf8Lines) const
{
    std::string out;
    for (const std::string &line : utf8Lines) {
        append(out, line);
        out += DocumentBytes::LineEnd;
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace kwaro
