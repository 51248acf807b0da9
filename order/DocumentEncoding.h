#pragma once
// The bytes of the order document: Windows-1250, the code page of the Polish
// Windows systems whose editors read it, every line ended by CR LF.

#include <QByteArray>
#include <QStringEncoder>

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

class DocumentEncoder {
public:
    DocumentEncoder();

    // False where the platform offers no Windows-1250 converter.
    bool isValid() const { return m_encoder.isValid(); }

    // One line, UTF-8 in, without its line end.
    QByteArray encodeLine(std::string_view utf8Line);

    // Every line followed by CR LF, the last one included.
    QByteArray encodeDocument(std::span<const std::string> utf8Lines);

private:
    void appendCharacter(QByteArray &out, QStringView character);

    QStringEncoder m_encoder;
};

}  // namespace kwaro
