#pragma once
// The bytes of the order document: Windows-1250, the code page of the Polish
// Windows systems whose editors read it, every line ended by CR LF.

#include <QByteArray>

#include <span>
#include <string>
#include <string_view>

namespace kwaro {

namespace DocumentBytes {
inline constexpr const char *CodePage = "windows-1250";
inline constexpr std::string_view LineEnd = "\r\n";
// Stands in for each character the code page lacks, as a Windows program's
// default character does.
inline constexpr char Unmappable = '?';
}  // namespace DocumentBytes

class Windows1250Table;

class DocumentEncoder {
public:
    DocumentEncoder();

    // False where the platform offers no Windows-1250 converter.
    bool isValid() const { return table_ != nullptr; }

    // Appends the bytes of `utf8` to `out`. Each character becomes one byte:
    // its own, or "?" where the code page lacks it (an emoji is one "?").
    // Text that is not valid UTF-8 is repaired first.
    void append(std::string &out, std::string_view utf8) const;

    // The same bytes written at `out`, returning their end. They are never
    // more than `utf8` has, so that much room is enough.
    char *write(char *out, std::string_view utf8) const;

    // One line, UTF-8 in, without its line end.
    QByteArray encodeLine(std::string_view utf8Line) const;

    // Every line followed by CR LF, the last one included.
    QByteArray encodeDocument(std::span<const std::string> utf8Lines) const;

private:
    char *writeValid(char *out, std::string_view utf8) const;

    const Windows1250Table *table_;
};

}  // namespace kwaro
