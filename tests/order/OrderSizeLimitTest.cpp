// A write that fails half-way: the file size limit stops the document after
// a few hundred bytes, the way a full disk would. A program of its own,
// because the limit and the ignored SIGXFSZ hold for the whole process.

#include "ExampleOrders.h"
#include "support/DesktopRecorder.h"
#include "support/FileSizeLimit.h"

#include "order/DocumentEncoding.h"
#include "order/OrderDocument.h"
#include "order/OrderGeneration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using namespace kwaro;
using kwaro::testsupport::DesktopRecorder;
using kwaro::testsupport::FileSizeLimit;

namespace {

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

    DesktopRecorder m_desktop;

private slots:
    void initTestCase() { m_desktop.start(); }
    void cleanupTestCase() { m_desktop.stop(); }

    void writeStoppedByTheFileSizeLimit()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QString::fromUtf8(OrderDocumentFileName));
        const OrderSnapshot order = test::WorkedExampleOrder();
        const QByteArray document =
            QByteArray::fromStdString(DocumentEncoder(OrderDocumentEncoding()).encodeDocument(RenderOrderDocument(order)));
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
                 QString::fromUtf8("Nie można zapisać pliku „%1”: %2").arg(QDir::toNativeSeparators(path), reason));
        QVERIFY(m_desktop.urls().isEmpty());
        QCOMPARE(ReadFile(path), document.left(qsizetype(Limit)));  // what was written stays

        const OrderGenerationResult later = GenerateOrderDocument(order, dir.path());

        QVERIFY2(later.succeeded(), qPrintable(later.errorMessage));
        QCOMPARE(ReadFile(path), document);
        QCOMPARE(m_desktop.urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    }
};

QTEST_MAIN(OrderSizeLimitTest)
#include "OrderSizeLimitTest.moc"
