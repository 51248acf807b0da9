#include "order/OrderGeneration.h"
#include "ui/ApplicationIdentity.h"
#include "ui/CommandLine.h"
#include "ui/DesignedFont.h"
#include "ui/FirstFrame.h"
#include "ui/Logo.h"
#include "ui/OrderLinkEntry.h"
#include "ui/PriceListCheckStart.h"
#include "ui/ProgramStart.h"
#include "ui/QtTranslations.h"
#include "ui/ReleaseAddresses.h"
#include "ui/RunningMark.h"
#include "ui/Unit1.h"
#include "update/NoticeFetcherLoader.h"
#include "update/PriceListCheck.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// The command line as given, before Qt has seen it: no display is needed to
// answer --help or to refuse a mistyped option.
QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void SetIdentity()
{
    namespace identity = kwaro::ui::identity;
    QApplication::setApplicationName(QLatin1String(identity::ProgramName));
    QApplication::setApplicationVersion(QLatin1String(identity::Version));
    QApplication::setOrganizationName(QLatin1String(identity::OrganisationName));
    QApplication::setOrganizationDomain(QLatin1String(identity::OrganisationDomain));
    // On Wayland the window's app ID; it names the desktop entry.
    QGuiApplication::setDesktopFileName(QLatin1String(identity::ApplicationId));
}

}  // namespace

int main(int argc, char *argv[])
{
    const kwaro::ui::CommandLineChoice choice = kwaro::ui::ReadCommandLine(Arguments(argc, argv));
    if (choice.action == kwaro::ui::CommandLineChoice::Action::PrintAndExit) {
        kwaro::ui::ShowCommandLineAnswer(choice.text, choice.toStandardError);
        return choice.exitStatus;
    }
    kwaro::SetOrderDocumentEncoding(choice.encoding);
    // From here on the program runs from files an installer must not
    // replace under it; an answer to --version above stops no upgrade.
    kwaro::ui::MarkProgramRunning();

#ifdef SIGXFSZ
    // A document that reaches the file size limit is a write error the
    // window reports, not a reason to end the program and lose the order.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    SetIdentity();
    QApplication application(argc, argv);
    kwaro::ui::InstallQtPolishTranslation();
    kwaro::SetOrderDocumentFolder(kwaro::ui::DocumentFolderForThisStart());
    kwaro::ui::UseDesignedFontForTheApplication();
    auto *window = new TForm1;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!choice.orderLink.isEmpty())
        kwaro::ui::OpenOrderLink(window, choice.orderLink);
    // After the window's own icon, which it takes once its first frame is
    // out: on X11 an application icon set while the window has none is drawn
    // in every size for it, only to be replaced by the window's own.
    kwaro::ui::AfterFirstFrame(window->windowHandle(), [] { QApplication::setWindowIcon(kwaro::ui::MakerIcon()); });
    if (choice.checkForNewerPriceList)
        kwaro::ui::CheckForNewerPriceListWhenIdle(
            window, QUrl(QLatin1String(kwaro::ui::ReleaseNoticeAddress)),
            kwaro::update::InstalledNoticeFetcher(QCoreApplication::applicationDirPath()));
    const int status = application.exec();
    // The window is closed, its document deleted and the home page handed
    // over: nothing is left to do. After a check for a newer price list the
    // process ends without the libraries' own ends, which could wait for a
    // look-up of the check's or crash in libproxy's (AnyCheckStarted).
    if (kwaro::update::AnyCheckStarted()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
