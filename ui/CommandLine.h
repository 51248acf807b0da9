#pragma once
// The program's command line, read before the window system starts, so that
// --help, --version and a mistyped option answer on a console without any
// display:
//
//   kwaro [--kodowanie=NAZWA] [--bez-sprawdzania-cennika] [-h|--help] [-v|--version] [LINK]
//
// Qt's own options (-platform xcb, -style fusion, ...) pass through to the
// application untouched.

#include "order/DocumentEncoding.h"

#include <QString>
#include <QStringList>

namespace kwaro::ui {

struct CommandLineChoice {
    enum class Action { StartWindow, PrintAndExit };

    Action action = Action::StartWindow;
    // For the window: the encoding its order documents are written in.
    DocumentEncoding encoding = DocumentEncoding::PlatformDefault();
    // Whether it asks the maker's site once whether a newer price list is out.
    bool checkForNewerPriceList = true;
    // For the window: the order's link it opens with; empty for none.
    QString orderLink;
    // For PrintAndExit: the text, where it goes and the exit status.
    QString text;
    bool toStandardError = false;
    int exitStatus = 0;
};

// Exit status of a command line the program refuses.
inline constexpr int UsageExitStatus = 2;

// `arguments` as the program got them, its own name first.
CommandLineChoice ReadCommandLine(const QStringList &arguments);

}  // namespace kwaro::ui
