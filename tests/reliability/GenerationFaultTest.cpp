// "Generuj zamówienie" when the machine says no: the document's name is
// taken by a directory, or the file size limit stops the writing. The error
// is reported in the one error box, no editor starts, the order on screen is
// exactly as it was, and once the fault is gone the next press writes the
// whole document and starts the editor. Two presses in a row leave only the
// second document.

#include "ReliabilitySupport.h"

#include "order/OrderGeneration.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>

using namespace kwaro::reliability;
using kwaro::testsupport::FileSizeLimit;

class GenerationFaultTest : public QObject {
    Q_OBJECT

    WindowFixture fixture;

    // The failed press changed nothing but the error box.
    void checkFailedPress(const QStringList &before, const QString &messageStart)
    {
        TForm1 *window = fixture.window;
        QVERIFY2(ErrorText(window).startsWith(messageStart), qPrintable(ErrorText(window)));
        QCOMPARE(ErrorBoxesShown(), 1);
        QCOMPARE(fixture.desktop.editorStarts(), 0);
        QCOMPARE(ScreenState(window), before);
    }

    // A failure names the document by its whole path.
    QString FailurePrefix(const char *verb) const
    {
        return QString::fromUtf8("Nie można %1 pliku „%2”: ")
            .arg(QString::fromUtf8(verb), QDir::toNativeSeparators(fixture.documentPath()));
    }

    // The press after the fault has gone writes the whole document.
    void checkWholeDocumentWritten()
    {
        QCOMPARE(ReadFile(fixture.documentPath()), TypicalOrderDocument(kwaro::OrderDocumentEncoding()));
        QCOMPARE(fixture.desktop.editorStarts(), 1);
        QCOMPARE(fixture.desktop.urls().last(), QUrl::fromLocalFile(fixture.documentPath()));
    }

private slots:
    void init()
    {
        fixture.setUp();
        EnterTypicalOrder(fixture.window);
        QCOMPARE(fixture.window->Edit1->text(), QStringLiteral("4144,00"));
    }
    void cleanup() { fixture.tearDown(); }

    void documentNameTakenByADirectory_data()
    {
        QTest::addColumn<bool>("withAFileInside");
        QTest::newRow("empty directory") << false;
        QTest::newRow("directory with a file") << true;
    }

    void documentNameTakenByADirectory()
    {
        QFETCH(bool, withAFileInside);
        TForm1 *window = fixture.window;
        QVERIFY(QDir().mkdir(DocumentName()));
        if (withAFileInside) {
            QFile inside(QDir(DocumentName()).filePath(QStringLiteral("keep.txt")));
            QVERIFY(inside.open(QIODevice::WriteOnly));
        }
        const QStringList before = ScreenState(window);

        Click(window->Button1);

        checkFailedPress(before, FailurePrefix("utworzyć"));
        QVERIFY(QFileInfo(DocumentName()).isDir());  // the program deletes no directory
        CheckStillWorks(window);

        QVERIFY(QDir(DocumentName()).removeRecursively());
        Click(window->Button1);
        checkWholeDocumentWritten();
        QCOMPARE(ScreenState(window), before);
    }

    void fileSizeLimitReached_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("nothing may be written") << 0;
        QTest::newRow("inside the header") << 300;
        QTest::newRow("one byte short") << int(TypicalOrderDocument(kwaro::OrderDocumentEncoding()).size() - 1);
    }

    void fileSizeLimitReached()
    {
        if (!FileSizeLimit::Supported)
            QSKIP("the system has no file size limit to reach");
        QFETCH(int, limit);
        TForm1 *window = fixture.window;
        const QStringList before = ScreenState(window);
        {
            const FileSizeLimit lowered(static_cast<unsigned>(limit));
            QVERIFY(lowered.armed());
            Click(window->Button1);
        }

        checkFailedPress(before, FailurePrefix("zapisać"));
        QCOMPARE(ReadFile(fixture.documentPath()), TypicalOrderDocument(kwaro::OrderDocumentEncoding()).left(limit));  // what was written stays
        CheckStillWorks(window);

        Click(window->Button1);
        checkWholeDocumentWritten();
        QCOMPARE(ScreenState(window), before);
    }

    // The second press replaces the file; nothing of the first stays, also
    // when the second document is the shorter one.
    void twiceInARow()
    {
        TForm1 *window = fixture.window;
        Click(window->Button1);
        QCOMPARE(ReadFile(fixture.documentPath()), TypicalOrderDocument(kwaro::OrderDocumentEncoding()));
        Click(window->Btn2);  // the sensor line goes, the total follows
        const QStringList before = ScreenState(window);

        Click(window->Button1);

        QCOMPARE(ScreenState(window), before);
        QCOMPARE(ErrorBoxesShown(), 0);
        QCOMPARE(fixture.desktop.editorStarts(), 2);
        const QByteArray second = ReadFile(fixture.documentPath());
        QCOMPARE(second.count("\r\n"), 12);
        QVERIFY(!second.contains("Czujnik PTC"));
        QVERIFY(
            second.endsWith(TotalLine("3979,00") + "\r\n\t\t" + QByteArray(38, '=') + "\r\n"));
        CheckStillWorks(window);
    }
};

QTEST_MAIN(GenerationFaultTest)
#include "GenerationFaultTest.moc"
