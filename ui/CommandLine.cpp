#include "ui/CommandLine.h"

#include "ui/AdministratorSettings.h"
#include "ui/ApplicationIdentity.h"
#include "link/OrderLink.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace kwaro::ui {
namespace {

// Qt's own options, which the application object reads after us. "-platform
// xcb", "--platform=xcb" and "-style fusion" all belong to Qt.
constexpr std::array QtOptionsWithValue = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowtitle",
    "title",      "qwindowicon",        "icon",          "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger",
};
// These stand alone, so only the argument itself is dropped. A name put in the wrong list would
// either swallow the next argument or leave a value behind as a stray one.
constexpr std::array QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The option's name without dashes and value: "--platform=xcb" is "platform".
QString OptionName(const QString &argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Without "=" indexOf gives -1, and left(-1) returns the whole name.
    return name.left(name.indexOf(QLatin1Char('=')));
}

template <std::size_t N>
bool Names(const std::array<const char *, N> &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(), [&](const char *known) { return name == QLatin1String(known); });
}

// The arguments without Qt's own options and their values.
QStringList WithoutQtOptions(const QStringList &arguments)
{
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // The program's name at index 0 must stay, because the parser skips the first argument.
        // Plain words, "-" and "--" are not options and are passed on as well.
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-") ||
            argument == QLatin1String("--")) {
            ours.append(argument);
            continue;
        }
        const QString name = OptionName(argument);
        if (Names(QtOptionsWithValue, name)) {
            // "-style fusion" drops two arguments, "-style=fusion" one. If the value is absent at
            // the end of the list, the extra step merely ends the loop.
            if (!argument.contains(QLatin1Char('=')))
                ++i;  // the value follows as an argument of its own
            continue;
        }
        // Unknown options are kept on purpose, so that the parser reports them.
        if (!Names(QtFlags, name))
            ours.append(argument);
    }
    return ours;
}

QString Quoted(const QString &text) { return QStringLiteral("„%1”").arg(text); }

QString KnownEncodings()
{
    return QStringLiteral("%1, %2").arg(QLatin1String(DocumentEncoding::Utf8Name.data()),
                                        QLatin1String(DocumentEncoding::Windows1250Name.data()));
}

struct OptionHelp {
    QString names;
    QString description;
};

// "Użycie" and the options, each described once.
QString HelpText(const std::array<OptionHelp, 4> &options)
{
    QString text = QStringLiteral("Użycie: %1 [opcje] [LINK]\n"
                                  "Kalkulator cen i formularz zamówienia KWARO. Zamówienie zapisuje się w pliku\n"
                                  "Zamowienie_KWARO.txt w bieżącym katalogu; plik znika po zamknięciu okna.\n"
                                  "LINK, skopiowany przez „Kopiuj link” w programie albo na stronie,\n"
                                  "otwiera program z zamówieniem, które zapisano w linku.\n\n"
                                  "Opcje:\n")
                       .arg(QLatin1String(identity::ProgramName));
    constexpr qsizetype Column = 22;
    for (const OptionHelp &option : options) {
        QString line = QStringLiteral("  ") + option.names;
        line = line.size() < Column ? line.leftJustified(Column) : line + QLatin1Char('\n') + QString(Column, u' ');
        QString description = option.description;
        description.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(Column, u' '));
        text += line + description + QLatin1Char('\n');
    }
    return text;
}

CommandLineChoice Print(const QString &text)
{
    CommandLineChoice choice;
    choice.action = CommandLineChoice::Action::PrintAndExit;
    choice.text = text;
    return choice;
}

// Starts from Print's choice, which already means print and exit, and changes only the stream and
// the exit status.
CommandLineChoice Refuse(const QString &message)
{
    CommandLineChoice choice =
        Print(QLatin1String(identity::ProgramName) + QStringLiteral(": ") + message + QLatin1Char('\n'));
    choice.toStandardError = true;
    choice.exitStatus = UsageExitStatus;
    return choice;
}

QString SeeHelp() { return QStringLiteral("\nSpis opcji: %1 --help").arg(QLatin1String(identity::ProgramName)); }

}  // namespace

CommandLineChoice ReadCommandLine(const QStringList &arguments)
{
    const QString defaultEncoding = QString::fromStdString(DocumentEncoding::PlatformDefault().name());
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption encoding(QStringLiteral("kodowanie"), QString(), QStringLiteral("NAZWA"));
    const QCommandLineOption noPriceListCheck(QStringLiteral("bez-sprawdzania-cennika"));
    const std::array<OptionHelp, 4> options = {{
        {QStringLiteral("-h, --help"), QStringLiteral("Wyświetla tę pomoc.")},
        {QStringLiteral("-v, --version"), QStringLiteral("Wyświetla wersję programu.")},
        {QStringLiteral("--kodowanie=NAZWA"),
         QStringLiteral("Kodowanie dokumentu zamówienia: %1\nlub %2; domyślnie %3.")
             .arg(QLatin1String(DocumentEncoding::Utf8Name.data()),
                  QLatin1String(DocumentEncoding::Windows1250Name.data()), defaultEncoding)},
        {QStringLiteral("--bez-sprawdzania-cennika"),
         QStringLiteral("Nie pyta strony producenta, czy wyszedł nowszy cennik\n"
                        "(program pyta o to raz, po otwarciu okna). Dla wszystkich\n"
                        "użytkowników wyłącza to wartość %1=0\nw %2.")
             .arg(QLatin1String(PriceListCheckSetting), SettingsForEveryUserLocation())},
    }};

    QCommandLineParser parser;
    parser.addOptions({help, version, encoding, noPriceListCheck});
    const QStringList ours = WithoutQtOptions(arguments);
    if (!parser.parse(ours)) {
        const QString switchName = QStringLiteral("--") + noPriceListCheck.names().constFirst();
        if (std::any_of(ours.begin(), ours.end(),
                        [&](const QString &argument) { return argument.startsWith(switchName + QLatin1Char('=')); }))
            return Refuse(QStringLiteral("opcja %1 nie przyjmuje wartości.").arg(switchName) + SeeHelp());
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            return Refuse(
                QStringLiteral("nieznana opcja %1.").arg(Quoted(QLatin1String(name.size() == 1 ? "-" : "--") + name)) +
                SeeHelp());
        }
        return Refuse(QStringLiteral("opcja --kodowanie wymaga nazwy kodowania: %1.").arg(KnownEncodings()));
    }
    // One argument of its own, the order's link; the window reads it.
    if (parser.positionalArguments().size() > 1)
        return Refuse(QStringLiteral("nieoczekiwany argument %1.").arg(Quoted(parser.positionalArguments().at(1))) +
                      SeeHelp());
    if (parser.isSet(help))
        return Print(HelpText(options));
    if (parser.isSet(version))
        return Print(
            QStringLiteral("%1 %2\n").arg(QLatin1String(identity::ProgramName), QLatin1String(identity::Version)));

    CommandLineChoice choice;
    if (parser.isSet(encoding)) {
        const QString name = parser.value(encoding);
        const auto chosen = DocumentEncoding::FromUserName(name.toStdString());
        if (!chosen)
            return Refuse(QStringLiteral("nieznane kodowanie %1. Dostępne: %2.").arg(Quoted(name), KnownEncodings()));
        choice.encoding = *chosen;
    }
    choice.checkForNewerPriceList = !parser.isSet(noPriceListCheck);
    if (!parser.positionalArguments().isEmpty()) {
        // Read here too, so that a mistyped link is answered like a
        // mistyped option, before any window opens.
        choice.orderLink = parser.positionalArguments().constFirst();
        const OrderLinkReading reading = ReadOrderLink(choice.orderLink.toStdString(), identity::PriceList);
        if (!reading.order)
            return Refuse(QString::fromStdString(reading.refusal));
    }
    return choice;
}

}  // namespace kwaro::ui
