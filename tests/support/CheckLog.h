#pragma once
// What the program writes to its debug output about the check for a newer
// price list (category "kwaro.cennik"), kept for a test to read once
// KeepCheckLog is the message handler.

#include <QByteArrayView>
#include <QStringList>
#include <QString>
#include <QtGlobal>

namespace kwaro::testsupport {

inline QStringList checkLog;

inline void KeepCheckLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && context.category && QByteArrayView(context.category) == "kwaro.cennik")
        checkLog.append(message);
}

}  // namespace kwaro::testsupport
