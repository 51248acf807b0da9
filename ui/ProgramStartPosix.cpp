// Started on Linux: a terminal or the desktop's log takes the output, and the
// working directory the document.

#include "ui/ProgramStart.h"

#include <cstdio>

namespace kwaro::ui {

void ShowCommandLineAnswer(const QString &text, bool isError)
{
    std::fputs(text.toLocal8Bit().constData(), isError ? stderr : stdout);
}

QString DocumentFolderForThisStart() { return QString(); }

}  // namespace kwaro::ui
