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

// The window shows these as they are; %1 is the document's path, %2 the
// reason.
namespace Message {
constexpr char CannotCreate[] = "Nie można utworzyć pliku „%1”: %2";
constexpr char CannotWrite[] = "Nie można zapisać pliku „%1”: %2";
constexpr char NoCodePage[] = "brak kodowania %1 w systemie";
constexpr char Unexpected[] = "nieoczekiwany błąd";
}  // namespace Message

// Named by its whole path: where the folder is missing or closed to the
// user, the path says which folder it is.
QString Failure(const char *format, const QString &path, const QString &reason)
{
    return QString::fromUtf8(format).arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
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
            return Failure(Message::CannotWrite, file.fileName(), file.errorString());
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
        return Failure(Message::CannotCreate, path, file.errorString());

    QString error = WriteAll(file, bytes);
    file.close();
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = Failure(Message::CannotWrite, path, file.errorString());
    return error;
}

}  // namespace

namespace {
DocumentEncoding &RunEncoding()
{
    static DocumentEncoding encoding = DocumentEncoding::PlatformDefault();
    return encoding;
}

QString &RunFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

void SetOrderDocumentFolder(const QString &folder) { RunFolder() = folder; }

const QString &OrderDocumentFolder() { return RunFolder(); }

QString OrderDocumentPath(const QString &directory)
{
    const QString name = QString::fromUtf8(OrderDocumentFileName);
    const QString &folder = directory.isEmpty() ? RunFolder() : directory;
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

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
    QString path = QString::fromUtf8(OrderDocumentFileName);  // named in a failure, however early
    try {
        path = OrderDocumentPath(directory);
        result.documentPath = QFileInfo(path).absoluteFilePath();

        const DocumentEncoder encoder(encoding);
        if (!encoder.isValid()) {
            result.errorMessage =
                Failure(Message::CannotWrite, path,
                        QString::fromUtf8(Message::NoCodePage).arg(QString::fromStdString(encoding.name())));
            return result;
        }
        result.errorMessage = WriteDocumentFile(path, EncodedOrderDocument(order, encoder).view());
        if (result.succeeded())
            result.documentOpened = ShellOperations::OpenOrderDocument(result.documentPath);
    } catch (const std::exception &error) {
        result.errorMessage = Failure(Message::CannotWrite, path, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        result.errorMessage = Failure(Message::CannotWrite, path, QString::fromUtf8(Message::Unexpected));
    }
    return result;
}

}  // namespace kwaro
