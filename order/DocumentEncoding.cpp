#include "order/DocumentEncoding.h"

#include <QString>

namespace kwaro {
namespace {

// ICU writes the control byte 0x1A for a character it cannot map. Editors on
// Windows show it as a box and older tools take it for the end of the file,
// so it never reaches the document, not even for a typed U+001A.
constexpr char IcuSubstitute = 0x1A;

}  // namespace

DocumentEncoder::DocumentEncoder()
    : m_encoder(DocumentBytes::CodePage)
{
}

// Each character is converted on its own, so a character the code page lacks
// becomes exactly one "?" however ICU would have spelt it: an emoji, a
// surrogate pair in UTF-16, is one character and gives one "?".
void DocumentEncoder::appendCharacter(QByteArray &out, QStringView character)
{
    const char16_t unit = character.front().unicode();
    if (character.size() == 1 && unit < 0x80) {  // Windows-1250 keeps ASCII as it is
        out.append(unit == IcuSubstitute ? DocumentBytes::Unmappable : static_cast<char>(unit));
        return;
    }
    if (character.size() > 1 || character.front().isSurrogate()) {  // no code page has these
        out.append(DocumentBytes::Unmappable);
        return;
    }
    // hasError() stays set once an ICU conversion failed, so the single byte
    // itself tells whether the character has a place in the code page.
    const QByteArray bytes = m_encoder.encode(character);
    if (bytes.size() == 1 && bytes.front() != IcuSubstitute)
        out.append(bytes);
    else
        out.append(DocumentBytes::Unmappable);
}

QByteArray DocumentEncoder::encodeLine(std::string_view utf8Line)
{
    // Malformed UTF-8 arrives here as U+FFFD, which the code page lacks too.
    const QString line = QString::fromUtf8(utf8Line.data(), static_cast<qsizetype>(utf8Line.size()));
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size();) {
        const bool pair = i + 1 < line.size() && line[i].isHighSurrogate() && line[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        appendCharacter(out, QStringView(line).mid(i, length));
        i += length;
    }
    return out;
}

QByteArray DocumentEncoder::encodeDocument(std::span<const std::string> utf8Lines)
{
    QByteArray out;
    for (const std::string &line : utf8Lines) {
        out += encodeLine(line);
        out.append(DocumentBytes::LineEnd.data(), static_cast<qsizetype>(DocumentBytes::LineEnd.size()));
    }
    return out;
}

}  // namespace kwaro
