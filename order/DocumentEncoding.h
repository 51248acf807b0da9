#pragma once
// The bytes of the order document, in the encoding the desktop's own text
// editor reads: UTF-8 (without a byte-order mark) where the system has no
// 8-bit code page, as on Linux; the system's code page where it has one, as
// Windows-1250 on a Polish Windows. Every line ends in CR LF either way.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kwaro {

namespace DocumentBytes {
inline constexpr std::string_view LineEnd = "\r\n";
// Stands for each character the code page lacks, as a Windows program's
// default character does, and for a typed line break in every encoding.
inline constexpr char Unmappable = '?';
}  // namespace DocumentBytes

// Which encoding: UTF-8, or a single-byte code page by the name the
// platform's converter knows it by ("windows-1250").
class DocumentEncoding
{
public:
    static DocumentEncoding Utf8() { return DocumentEncoding(std::string(Utf8Name)); }
    static DocumentEncoding CodePage(std::string name) { return DocumentEncoding(std::move(name)); }
    static DocumentEncoding Windows1250() { return CodePage(std::string(Windows1250Name)); }

    // The platform's choice: the system's ANSI code page on Windows, UTF-8
    // everywhere else.
    static DocumentEncoding PlatformDefault();

    // The names a user may choose from, in any letter case: "utf-8" and
    // "windows-1250". Empty for any other name.
    static std::optional<DocumentEncoding> FromUserName(std::string_view name);

    static constexpr std::string_view Utf8Name = "utf-8";
    static constexpr std::string_view Windows1250Name = "windows-1250";

    const std::string &name() const { return name_; }
    bool isUtf8() const { return name_ == Utf8Name; }
    friend bool operator==(const DocumentEncoding &, const DocumentEncoding &) = default;

private:
    explicit DocumentEncoding(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

class CodePageTable;

class DocumentEncoder
{
public:
    explicit DocumentEncoder(const DocumentEncoding &encoding);

    // False where the platform offers no converter for the code page.
    bool isValid() const { return utf8_ || table_ != nullptr; }
    const DocumentEncoding &encoding() const { return encoding_; }

    // Appends the bytes of `utf8` to `out`. Text that is not valid UTF-8 is
    // repaired first (each ill-formed part becomes U+FFFD). A typed line
    // break (CR, LF, NEL, U+2028, U+2029) and the control U+001A become "?"
    // in every encoding, so a line stays one line in any editor. In a code
    // page each character becomes one byte: its own, or "?" where the page
    // lacks it (an emoji is one "?"); in UTF-8 every other character stays.
    void append(std::string &out, std::string_view utf8) const;

    // The same bytes written at `out`, returning their end; there must be
    // room for maxBytes(utf8.size()).
    char *write(char *out, std::string_view utf8) const;
    std::size_t maxBytes(std::size_t utf8Size) const { return utf8_ ? RepairGrowth * utf8Size : utf8Size; }

    // One line, UTF-8 in, without its line end.
    std::string encodeLine(std::string_view utf8Line) const;

    // Every line followed by CR LF, the last one included.
    std::string encodeDocument(std::span<const std::string> utf8Lines) const;

private:
    // A repaired text is at most three times as long: one ill-formed byte
    // becomes the three bytes of U+FFFD.
    static constexpr std::size_t RepairGrowth = 3;

    char *writeValid(char *out, std::string_view utf8) const;
    char *writeValidUtf8(char *out, std::string_view utf8) const;
    char *writeValidCodePage(char *out, std::string_view utf8) const;

    DocumentEncoding encoding_;
    bool utf8_;
    const CodePageTable *table_;
};

}  // namespace kwaro
