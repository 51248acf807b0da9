#include "order/DocumentEncoding.h"

#include "order/SystemCodePages.h"
#include "order/Utf8Text.h"

#include <algorithm>
#include <array>
#include <map>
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

// The other characters that editors take for a line or paragraph break: NEL
// (C2 85), LINE SEPARATOR (E2 80 A8) and PARAGRAPH SEPARATOR (E2 80 A9). No
// code page has them, so there they were "?" already; UTF-8 says the same.
constexpr bool IsUnicodeLineBreak(char32_t character)
{
    return character == 0x85 || character == 0x2028 || character == 0x2029;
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

// The character that valid UTF-8 starts with at `at`, and its length.
struct Decoded {
    char32_t character;
    std::size_t length;
};

Decoded DecodeValid(const unsigned char *at)
{
    const unsigned char lead = *at;
    if (lead < 0x80)
        return {lead, 1};
    if (lead < 0xE0)
        return {((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu), 2};
    if (lead < 0xF0)
        return {((lead & 0x0Fu) << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu), 3};
    return {((lead & 0x07u) << 18) | ((at[1] & 0x3Fu) << 12) | ((at[2] & 0x3Fu) << 6) | (at[3] & 0x3Fu), 4};
}

}  // namespace

DocumentEncoding DocumentEncoding::PlatformDefault()
{
    if (std::optional<std::string> ansi = SystemCodePages::AnsiCodePage())
        return CodePage(std::move(*ansi));
    return Utf8();
}

std::optional<DocumentEncoding> DocumentEncoding::FromUserName(std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string_view known : {Utf8Name, Windows1250Name})
        if (std::equal(name.begin(), name.end(), known.begin(), known.end(),
                       [&](char given, char own) { return lower(given) == own; }))
            return DocumentEncoding(std::string(known));
    return std::nullopt;
}

// The byte of every character of the Basic Multilingual Plane that a
// single-byte code page has, taken from the system's converter once (see
// SystemCodePages). ASCII stays itself; every other character has no byte
// and prints as "?".
class CodePageTable
{
public:
    // One table per code page for the whole run; nullptr where the system
    // has no converter for it.
    static const CodePageTable *Instance(const std::string &name)
    {
        static std::mutex mutex;
        static std::map<std::string, std::unique_ptr<CodePageTable>> tables;
        const std::lock_guard lock(mutex);
        const auto found = tables.find(name);
        if (found != tables.end())
            return found->second.get();
        std::unique_ptr<CodePageTable> made;
        if (const std::optional<SystemCodePages::UpperHalf> half = SystemCodePages::ReadUpperHalf(name))
            made = std::make_unique<CodePageTable>(*half);
        return tables.emplace(name, std::move(made)).first->second.get();
    }

    explicit CodePageTable(const SystemCodePages::UpperHalf &half)
    {
        for (std::size_t k = 0; k < half.size(); ++k)
            if (half[k])
                bytes_[half[k]] = static_cast<unsigned char>(0x80 + k);
    }

    // 0 for no byte: no character above ASCII maps to byte 0.
    unsigned char byteOf(char16_t character) const { return bytes_[character]; }

private:
    std::array<unsigned char, 0x10000> bytes_{};
};

DocumentEncoder::DocumentEncoder(const DocumentEncoding &encoding)
    : encoding_(encoding), utf8_(encoding.isUtf8()), table_(utf8_ ? nullptr : CodePageTable::Instance(encoding.name()))
{}

void DocumentEncoder::append(std::string &out, std::string_view utf8) const
{
    const std::size_t before = out.size();
    out.resize(before + maxBytes(utf8.size()));
    out.resize(static_cast<std::size_t>(write(out.data() + before, utf8) - out.data()));
}

char *DocumentEncoder::write(char *out, std::string_view utf8) const
{
    const std::size_t plain = CopyPlainAsciiPrefix(utf8, out);
    out += plain;
    const std::string_view rest = utf8.substr(plain);
    if (rest.empty())
        return out;
    if (IsValidUtf8(rest))
        return writeValid(out, rest);
    return writeValid(out, RepairedUtf8(rest));
}

char *DocumentEncoder::writeValid(char *out, std::string_view utf8) const
{
    return utf8_ ? writeValidUtf8(out, utf8) : writeValidCodePage(out, utf8);
}

// Copies valid UTF-8 as it is, but for the characters that would break the
// line: "Ł🔥" stays C5 81 F0 9F 94 A5, a typed CR LF becomes "??".
char *DocumentEncoder::writeValidUtf8(char *out, std::string_view utf8) const
{
    const auto *at = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = at + utf8.size();
    while (at < end) {
        const Decoded next = DecodeValid(at);
        if (next.length == 1 ? MustNotAppearInALine(*at) : IsUnicodeLineBreak(next.character)) {
            *out++ = DocumentBytes::Unmappable;
        } else {
            for (std::size_t k = 0; k < next.length; ++k)
                *out++ = static_cast<char>(at[k]);
        }
        at += next.length;
    }
    return out;
}

// One byte per character: "ó" (C3 B3) is U+00F3 and byte F3 in Windows-1250;
// "🔥" (four bytes, beyond the BMP) is one character and one "?".
char *DocumentEncoder::writeValidCodePage(char *out, std::string_view utf8) const
{
    const auto *at = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = at + utf8.size();
    while (at < end) {
        const Decoded next = DecodeValid(at);
        at += next.length;
        if (next.length == 1) {
            *out++ = MustNotAppearInALine(static_cast<unsigned char>(next.character))
                         ? DocumentBytes::Unmappable
                         : static_cast<char>(next.character);
            continue;
        }
        const unsigned char byte =
            next.character <= 0xFFFF && table_ ? table_->byteOf(static_cast<char16_t>(next.character)) : 0;
        *out++ = byte ? static_cast<char>(byte) : DocumentBytes::Unmappable;
    }
    return out;
}

std::string DocumentEncoder::encodeLine(std::string_view utf8Line) const
{
    std::string out;
    append(out, utf8Line);
    return out;
}

std::string DocumentEncoder::encodeDocument(std::span<const std::string> utf8Lines) const
{
    std::string out;
    for (const std::string &line : utf8Lines) {
        append(out, line);
        out += DocumentBytes::LineEnd;
    }
    return out;
}

}  // namespace kwaro
