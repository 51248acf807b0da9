#pragma once
// The core holds its texts as UTF-8; the widgets as QString.

#include <QString>

#include <string>
#include <string_view>

namespace kwaro::ui {

inline QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString &text) { return text.toStdString(); }

}  // namespace kwaro::ui
