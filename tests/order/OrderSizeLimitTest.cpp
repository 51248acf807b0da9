// A write that fails half-way: the file size limit stops the document after
// a few hundred bytes, the way a full disk would. A program of its own,
// because the limit and the ignored SIGXFSZ hold for the whole process.

#include "ExampleOrders.h"
#include "OpenedUrls.h"

#include "order/DocumentEncoding.h"
#include "order/OrderDocument.h"
#include "order/OrderGeneration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

using namespace kwaro;

namespace {

// Lowers the soft file size limit and ignores SIGXFSZ, so that a write past
// the limit fails with EFBIG instead of ending the process; restores both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_armed = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_previous;
        lowered.rlim_cur = bytes;
        m_armed = m_armed && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool armed() const { return m_armed; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_armed = false;
};

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

}  // namespace

class OrderSizeLimitTest : public QObject {
    Q_OBJECT

    OpenedUrls m_opened;

private slots:
    void initTestCase() { m_opened.catchOpenings(); }
    void cleanupTestCase() { m_opened.releaseOpenings(); }

    void writeStoppedByTheFileSizeLimit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        const OrderSnapshot order = test::WorkedExampleOrder();
        const QByteArray document = DocumentEncoder().encodeDocument(RenderOrderDocument(order));
        constexpr rlim_t Limit = 300;  // inside the header block
        QVERIFY(document.size() > qsizetype(Limit));

        OrderGenerationResult failed;
        {
            const FileSizeLimit limit(Limit);
            QVERIFY(limit.armed());
            failed = GenerateOrderDocument(order, dir.path());
        }

        QVERIFY(!failed.succeeded());
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        QCOMPARE(failed.errorMessage,
                 QString::fromUtf8("Nie można zapisać pliku „Zamowienie_KWARO.txt”: %1").arg(reason));
        QVERIFY(m_opened.urls.isEmpty());
        QCOMPARE(ReadFile(path), document.left(qsizetype(Limit)));  // what was written stays

        const OrderGenerationResult later = GenerateOrderDocument(order, dir.path());

        QVERIFY2(later.succeeded(), qPrintable(later.errorMessage));
        QCOMPARE(ReadFile(path), document);
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

QTEST_MAIN(OrderSizeLimitTest)
#include "OrderSizeLimitTest.moc"
