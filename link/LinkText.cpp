#include "link/LinkText.h"

#include "order/Utf8Text.h"

namespace kwaro {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsRawTextByte(unsigned char c, std::string_view alsoRaw)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           (c != 0 && alsoRaw.find(static_cast<char>(c)) != std::string_view::npos);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EscapedLinkText(std::string_view utf8, std::string_view alsoRaw)
{
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsRawTextByte(byte, alsoRaw)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += HexDigits[byte >> 4];
            escaped += HexDigits[byte & 0xF];
        }
    }
    return escaped;
}

LinkTextReading UnescapedLinkText(std::string_view escaped, std::string_view alsoRaw)
{
    LinkTextReading reading;
    reading.text.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        if (c == '%') {
            const bool whole = i + 2 < escaped.size();
            const int high = whole ? HexValue(escaped[i + 1]) : -1;
            const int low = whole ? HexValue(escaped[i + 2]) : -1;
            if (high < 0 || low < 0) {
                reading.fault = LinkTextFault::BadEscape;
                return reading;
            }
            reading.text += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (IsRawTextByte(c, alsoRaw)) {
            reading.text += static_cast<char>(c);
        } else {
            reading.fault = LinkTextFault::BadEscape;
            return reading;
        }
    }
    if (!IsValidUtf8(reading.text)) {
        reading.fault = LinkTextFault::InvalidUtf8;
        return reading;
    }
    for (const char c : reading.text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            reading.fault = LinkTextFault::ControlCharacter;
            return reading;
        }
    return reading;
}

}  // namespace kwaro
