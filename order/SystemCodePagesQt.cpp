// Code pages from Qt's converters, which on Linux are ICU's. The system has
// no code page of its own: its editors read UTF-8.

#include "order/SystemCodePages.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace kwaro::SystemCodePages {

std::optional<UpperHalf> ReadUpperHalf(const std::string &name)
{
    QStringDecoder decoder(name.c_str());
    QStringEncoder encoder(name.c_str());
    if (!decoder.isValid() || !encoder.isValid())
        return std::nullopt;
    UpperHalf half{};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char single = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&single, 1));
        if (decoded.size() != 1 || decoded.front().unicode() < 0x80)
            continue;
        const QByteArray encoded = encoder.encode(decoded);
        if (encoded.size() == 1 && encoded.front() == single)
            half[static_cast<std::size_t>(byte - 0x80)] = decoded.front().unicode();
    }
    return half;
}

std::optional<std::string> AnsiCodePage() { return std::nullopt; }

}  // namespace kwaro::SystemCodePages
