// The same order gives the same bytes whatever locale the machine runs
// under: the program reads and writes its numbers, its date and its
// document by its own rules, never by the C runtime's or Qt's idea of the
// user's locale. Each locale runs the order writer as a program of its own,
// because the C runtime takes its locale once, at start-up.

#include "ReliabilitySupport.h"

#include <QProcess>
#include <QRegularExpression>

using namespace kwaro::reliability;

class LocaleDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void sameDocumentUnderEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *locale : {"C", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "pl_PL.UTF-8"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }

    void sameDocumentUnderEveryLocale()
    {
        QFETCH(QString, locale);
        QTemporaryDir directory;
        QVERIFY(directory.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : environment.keys())
            if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
                name == QLatin1String("LANGUAGE"))
                environment.remove(name);
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.setWorkingDirectory(directory.path());
        writer.setProcessChannelMode(QProcess::MergedChannels);
        writer.start(QStringLiteral(KWARO_TYPICAL_ORDER_WRITER), {});
        QVERIFY2(writer.waitForFinished(120000), qPrintable(writer.errorString()));
        const QString output = QString::fromLocal8Bit(writer.readAll());
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0, qPrintable(output));

        // UTF-8 under every locale: the encoding is the platform's, not the locale's.
        QCOMPARE(ReadFile(QDir(directory.path()).filePath(DocumentName())),
                 TypicalOrderDocument(kwaro::DocumentEncoding::Utf8()));
        const QString cLocale = QRegularExpression(QStringLiteral("^C locale: (.*)$"),
                                                   QRegularExpression::MultilineOption)
                                    .match(output)
                                    .captured(1);
        if (cLocale != locale)
            QSKIP(qPrintable(QStringLiteral("same document, but %1 is not generated here (the C runtime "
                                            "ran under %2); scripts/install-deps.sh generates it")
                                 .arg(locale, cLocale)));
    }
};

QTEST_MAIN(LocaleDocumentTest)
#include "LocaleDocumentTest.moc"
