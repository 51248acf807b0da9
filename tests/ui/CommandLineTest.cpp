// The command line: what it chooses, and what the real program answers on a
// console without any display. The program runs with the xcb platform and no
// X server named, so a window it tried to open would end it with Qt's own
// error instead of the expected answer.

#include "ui/ApplicationIdentity.h"
#include "ui/CommandLine.h"

#include <QProcess>
#include <QTest>

using kwaro::DocumentEncoding;
using kwaro::ui::CommandLineChoice;
using kwaro::ui::ReadCommandLine;

namespace {

// "kwaro 2023.7": the version the build sets, never a copy of it.
QString VersionLine()
{
    return QStringLiteral("kwaro %1\n").arg(QLatin1String(kwaro::ui::identity::Version));
}

}  // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void choices_data();
    void choices();
    void aLinkOpensTheWindowWithItsOrder();
    void priceListCheckIsOnUnlessTurnedOff();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
};

void CommandLineTest::choices_data()
{
    QTest::addColumn<QStringList>("arguments");  // after the program's name
    QTest::addColumn<QString>("encoding");       // for the window; empty: prints and exits
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("printed");  // a part of what it prints

    const QString platformDefault = QString::fromStdString(DocumentEncoding::PlatformDefault().name());
    QTest::newRow("nothing") << QStringList{} << platformDefault << 0 << QString();
    QTest::newRow("utf-8") << QStringList{"--kodowanie=utf-8"} << "utf-8" << 0 << QString();
    QTest::newRow("windows-1250") << QStringList{"--kodowanie=windows-1250"} << "windows-1250" << 0 << QString();
    QTest::newRow("value as its own argument") << QStringList{"--kodowanie", "Windows-1250"} << "windows-1250" << 0
                                               << QString();
    QTest::newRow("the last choice counts") << QStringList{"--kodowanie=windows-1250", "--kodowanie=utf-8"}
                                            << "utf-8" << 0 << QString();
    QTest::newRow("Qt's options pass") << QStringList{"-platform", "offscreen", "--style=fusion", "-reverse",
                                                      "--kodowanie=windows-1250"}
                                       << "windows-1250" << 0 << QString();
    QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << "--kodowanie=NAZWA";
    QTest::newRow("short help") << QStringList{"-h"} << QString() << 0 << "Użycie: kwaro [opcje]";
    QTest::newRow("help names the check's switch for everyone")
        << QStringList{"--help"} << QString() << 0 << "SprawdzajNowyCennik=0";
    QTest::newRow("version") << QStringList{"--version"} << QString() << 0 << VersionLine();
    QTest::newRow("unknown encoding") << QStringList{"--kodowanie=latin2"} << QString() << 2
                                      << "nieznane kodowanie „latin2”";
    QTest::newRow("no encoding named") << QStringList{"--kodowanie"} << QString() << 2
                                       << "wymaga nazwy kodowania";
    QTest::newRow("unknown option") << QStringList{"--kodowane=utf-8"} << QString() << 2
                                    << "nieznana opcja „--kodowane”";
    QTest::newRow("unknown short option") << QStringList{"-x"} << QString() << 2 << "nieznana opcja „-x”";
    QTest::newRow("an argument that is no link")
        << QStringList{"zamowienie.txt"} << QString() << 2
        << "Nie można otworzyć zamówienia z linku: to nie jest link zamówienia KWARO.";
    QTest::newRow("a damaged link") << QStringList{"http://www.kwaro.pl/kalkulator/#k1~x~~~pkz2..0"} << QString()
                                    << 2 << "w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100";
    QTest::newRow("a second argument")
        << QStringList{"http://www.kwaro.pl/kalkulator/#k1~x~~~pkz2", "zamowienie.txt"} << QString() << 2
        << "nieoczekiwany argument „zamowienie.txt”";
    QTest::newRow("help names the link") << QStringList{"--help"} << QString() << 0 << "Użycie: kwaro [opcje] [LINK]";
    QTest::newRow("a mistake wins over help") << QStringList{"--help", "--foo"} << QString() << 2
                                              << "nieznana opcja „--foo”";
}

void CommandLineTest::choices()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, encoding);
    QFETCH(int, exitStatus);
    QFETCH(QString, printed);

    // The rows leave out the program's name, which has to come first here as it does in argv.
    const CommandLineChoice choice = ReadCommandLine(QStringList{QStringLiteral("kwaro")} + arguments);

    if (encoding.isEmpty()) {
        QCOMPARE(choice.action, CommandLineChoice::Action::PrintAndExit);
        QVERIFY2(choice.text.contains(printed), qPrintable(choice.text));
        QCOMPARE(choice.exitStatus, exitStatus);
        // Help and version, status 0, go to standard output; a mistake, status 2, goes to standard
        // error.
        QCOMPARE(choice.toStandardError, exitStatus != 0);
    } else {
        // Only the action and the encoding count here; the status 0 and the empty text in these
        // rows just fill their columns.
        QCOMPARE(choice.action, CommandLineChoice::Action::StartWindow);
        QCOMPARE(QString::fromStdString(choice.encoding.name()), encoding);
    }
}

void CommandLineTest::aLinkOpensTheWindowWithItsOrder()
{
    const QString link = QStringLiteral("http://www.kwaro.pl/kalkulator/#k1~2023-09~15092023~~pkz2..2");
    const CommandLineChoice choice =
        ReadCommandLine({QStringLiteral("kwaro"), QStringLiteral("--kodowanie=utf-8"), link});
    QCOMPARE(choice.action, CommandLineChoice::Action::StartWindow);
    QCOMPARE(choice.orderLink, link);
    QCOMPARE(ReadCommandLine({QStringLiteral("kwaro")}).orderLink, QString());
}

void CommandLineTest::priceListCheckIsOnUnlessTurnedOff()
{
    const auto choose = [](const QStringList &arguments) {
        return ReadCommandLine(QStringList{QStringLiteral("kwaro")} + arguments);
    };
    QVERIFY(choose({}).checkForNewerPriceList);
    QVERIFY(choose({"--kodowanie=utf-8"}).checkForNewerPriceList);

    // Combined with an encoding, to show that the switch neither stops the window nor disturbs the
    // other choice.
    const CommandLineChoice off = choose({"--kodowanie=windows-1250", "--bez-sprawdzania-cennika"});
    QCOMPARE(off.action, CommandLineChoice::Action::StartWindow);
    QVERIFY(!off.checkForNewerPriceList);
    QCOMPARE(QString::fromStdString(off.encoding.name()), QStringLiteral("windows-1250"));
    // The switch takes no value.
    const CommandLineChoice valued = choose({"--bez-sprawdzania-cennika=tak"});
    QCOMPARE(valued.exitStatus, kwaro::ui::UsageExitStatus);
    QVERIFY2(valued.text.contains(QStringLiteral("opcja --bez-sprawdzania-cennika nie przyjmuje wartości")),
             qPrintable(valued.text));
}

void CommandLineTest::programAnswersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("standardOutput");  // a part of it
    QTest::addColumn<QString>("standardError");   // a part of it

    QTest::newRow("help") << QStringList{"--help"} << 0 << "Wyświetla wersję programu." << QString();
    QTest::newRow("version") << QStringList{"--version"} << 0 << VersionLine() << QString();
    // The expected text runs to the line end, so the list of encodings must be exactly these two,
    // in this order.
    QTest::newRow("unknown encoding") << QStringList{"--kodowanie=iso-8859-2"} << 2 << QString()
                                      << "kwaro: nieznane kodowanie „iso-8859-2”. Dostępne: utf-8, windows-1250.\n";
    QTest::newRow("unknown option") << QStringList{"--kolor"} << 2 << QString() << "kwaro: nieznana opcja „--kolor”.";
}

void CommandLineTest::programAnswersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);

    // A copy of this process's environment, so the program keeps whatever else it needs from it,
    // and the changes below reach the child alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // This replaces a platform set for the test run itself, such as "offscreen", under which a
    // window could open unnoticed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // Read as text: lines end in CR LF on Windows, written in the system's
    // 8-bit code page there as every console program writes.
    program.start(QStringLiteral(KWARO_PROGRAM), arguments, QIODevice::ReadOnly | QIODevice::Text);
    // False when the program could not start as well as when it is still running after 60 seconds;
    // the error string tells which.
    QVERIFY2(program.waitForFinished(60000), qPrintable(program.errorString()));

    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the exit code, which means something only after a normal exit; a crash fails
    // here.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // QVERIFY2 instead of QCOMPARE, so that a wrong code is reported together with what the
    // program wrote to standard error.
    QVERIFY2(program.exitCode() == exitStatus, qPrintable(QString::number(program.exitCode()) + u' ' + errors));
    QVERIFY2(output.contains(standardOutput), qPrintable(output));
    // An empty expectation is strict here: help and version must leave standard error empty. For
    // standard output above, an empty expectation is contained in any text, so the mistake rows do
    // not check that stream.
    QVERIFY2(standardError.isEmpty() ? errors.isEmpty() : errors.contains(standardError), qPrintable(errors));
}

// Runs the tests under a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
