#include "order/OrderGeneration.h"

#include "order/DocumentEncoding.h"
#include "order/EncodedOrderDocument.h"
#include "order/ShellOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <string>
#include <string_view>

namespace kwaro {
namespace {

// The window shows these as they are; %1 is the file name, %2 the reason.
namespace Message {
constexpr char CannotCreate[] = "Nie można utworzyć pliku „%1”: %2";
constexpr char CannotWrite[] = "Nie można zapisać pliku „%1”: %2";
constexpr char NoCodePage[] = "brak kodowania %1 w systemie";
constexpr char Unexpected[] = "nieoczekiwany błąd";
}  // namespace Message

QString Failure(const char *format, const QString &reason)
{
    return QString::fromUtf8(format).arg(QString::fromUtf8(OrderDocumentFileName), reason);
}

// Writes the bytes, taking a short write for what it is: the next attempt
// then fails with the system's own reason (a full disk, the file size limit).
// Empty on success.
QString WriteAll(QFile &file, std::string_view bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    qint64 written = 0;
    while (written < size) {
        const qint64 count = file.write(bytes.data() + written, size - written);
        if (count <= 0)
            return Failure(Message::CannotWrite, file.errorString());
        written += count;
    }
    return QString();
}

// Steps from the removal of the earlier document to the closed file; the
// error message on failure, empty on success.
QString WriteDocumentFile(const QString &path, std::string_view bytes)
{
    ShellOperations::DeleteFileIgnoringResult(path);

    // Unbuffered: every write reaches the system at once and reports its own
    // failure, rather than a later flush in close() doing it unnoticed.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return Failure(Message::CannotCreate, file.errorString());

    QString error = WriteAll(file, bytes);
    file.close();
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = Failure(Message::CannotWrite, file.errorString());
    return error;
}

}  // namespace

QString OrderDocumentPath(const QString &directory)
{
    const QString name = QString::fromUtf8(OrderDocumentFileName);
    return directory.isEmpty() ? name : QDir(directory).filePath(name);
}

namespace {
DocumentEncoding &RunEncoding()
{
    static DocumentEncoding encoding = DocumentEncoding::PlatformDefault();
    return encoding;
}
}  // namespace

void SetOrderDocumentEncoding(const DocumentEncoding &encoding) { RunEncoding() = encoding; }

const DocumentEncoding &OrderDocumentEncoding() { return RunEncoding(); }

OrderGenerationResult GenerateOrderDocument(const OrderSnapshot &order, const QString &directory) noexcept
{
    return GenerateOrderDocument(order, directory, OrderDocumentEncoding());
}

OrderGenerationResult GenerateOrderDocument(const OrderSnapshot &order, const QString &directory,
                                            const DocumentEncoding &encoding) noexcept
{
    OrderGenerationResult result;
    try {
        const QString path = OrderDocumentPath(directory);
        result.documentPath = QFileInfo(path).absoluteFilePath();

        const DocumentEncoder encoder(encoding);
        if (!encoder.isValid()) {
            result.errorMessage =
                Failure(Message::CannotWrite,
                        QString::fromUtf8(Message::NoCodePage).arg(QString::fromStdString(encoding.name())));
            return result;
        }
        result.errorMessage = WriteDocumentFile(path, EncodedOrderDocument(order, encoder).view());
        if (result.succeeded())
            result.documentOpened = ShellOperations::OpenOrderDocument(result.documentPath);
    } catch (const std::exception &error) {
        result.errorMessage = Failure(Message::CannotWrite, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        result.errorMessage = Failure(Message::CannotWrite, QString::fromUtf8(Message::Unexpected));
    }
    return result;
}

}  // namespace kwaro
