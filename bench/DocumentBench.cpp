// "Generuj zamówienie" for a long order: GenerateOrderDocument on a snapshot
// (render, encode, write, close, hand-off), against writing the same bytes
// with a single write call and closing the file, in alternating pairs; once
// in UTF-8 and once in Windows-1250. The hand-off is caught by a URL handler,
// so no editor starts.
//
//   kwaro_bench_document [LINES [PAIRS]]

#include "bench/BenchClock.h"
#include "bench/BenchOrders.h"
#include "bench/BenchReport.h"
#include "bench/SingleWrite.h"
#include "order/OrderGeneration.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using kwaro::bench::Median;
using kwaro::bench::Quantity;

namespace {

constexpr int DefaultLines = 1000;
constexpr int DefaultPairs = 51;
constexpr double GenerationBudget = 5;

class OpenedDocuments : public QObject
{
    Q_OBJECT

public:
    int count = 0;
    QUrl last;

public slots:
    void open(const QUrl &url)
    {
        ++count;
        last = url;
    }
};

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "document: %s\n", message.c_str());
    std::exit(2);
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read " + path.toStdString());
    return file.readAll();
}

double TimeGeneration(const kwaro::OrderSnapshot &order, const QString &directory,
                      const kwaro::DocumentEncoding &encoding, OpenedDocuments &opened)
{
    const int openedBefore = opened.count;
    const kwaro::bench::Stopwatch stopwatch;
    const kwaro::OrderGenerationResult result = kwaro::GenerateOrderDocument(order, directory, encoding);
    const double seconds = stopwatch.seconds();
    if (!result.succeeded())
        Fail(result.errorMessage.toStdString());
    if (opened.count != openedBefore + 1)
        Fail("the document was not handed to the desktop");
    return seconds;
}

// The least any writer of these bytes does (SingleWrite.h). The file is new
// each time, as the document is: rewriting a truncated file can make the file
// system flush it on close (ext4 does), which no generation pays.
double TimeSingleWrite(const QByteArray &bytes, const QString &path)
{
    QFile::remove(path);
    const std::string name = path.toStdString();
    const kwaro::bench::Stopwatch stopwatch;
    const bool written =
        kwaro::bench::CreateWriteClose(name, {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    const double seconds = stopwatch.seconds();
    if (!written)
        Fail("cannot write " + name);
    return seconds;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : DefaultLines;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : DefaultPairs;
    if (lines < 1 || pairs < 1)
        Fail("needs at least 1 line and 1 pair");

    OpenedDocuments opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    QTemporaryDir directory;
    if (!directory.isValid())
        Fail("no temporary directory");
    const QString documentPath = kwaro::OrderDocumentPath(directory.path());
    const QString baselinePath = QDir(directory.path()).filePath(QStringLiteral("SingleWrite.txt"));

    const kwaro::OrderSnapshot order = kwaro::bench::LongOrder(lines);
    for (const kwaro::DocumentEncoding &encoding :
         {kwaro::DocumentEncoding::Utf8(), kwaro::DocumentEncoding::Windows1250()}) {
        TimeGeneration(order, directory.path(), encoding, opened);  // warm-up: fragments, first file
        const QByteArray bytes = FileBytes(documentPath);
        TimeSingleWrite(bytes, baselinePath);

        std::vector<double> generation;
        std::vector<double> singleWrite;
        for (int pair = 0; pair < pairs; ++pair) {
            if (pair % 2 == 0) {
                generation.push_back(TimeGeneration(order, directory.path(), encoding, opened));
                singleWrite.push_back(TimeSingleWrite(bytes, baselinePath));
            } else {
                singleWrite.push_back(TimeSingleWrite(bytes, baselinePath));
                generation.push_back(TimeGeneration(order, directory.path(), encoding, opened));
            }
        }
        if (FileBytes(documentPath) != bytes || FileBytes(baselinePath) != bytes)
            Fail("the files differ from the document");
        if (opened.last != QUrl::fromLocalFile(QFileInfo(documentPath).absoluteFilePath()))
            Fail("another file than the document was opened");

        std::fprintf(stderr, "document: %d lines, %s, %lld bytes, %d pairs\n", lines, encoding.name().c_str(),
                     static_cast<long long>(bytes.size()), pairs);
        kwaro::bench::PrintRatioRow("document of " + std::to_string(lines) + " lines (" + encoding.name() +
                                        ") vs one write + close",
                                    Quantity::Time, Median(generation), Median(singleWrite), GenerationBudget);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return 0;
}

#include "DocumentBench.moc"
