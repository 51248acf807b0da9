// Enters the typical order through the real window, offscreen, and writes
// its document into the working directory, as a user of this machine would
// under whatever locale the environment names. The locale test runs it once
// per locale and compares the documents.
//
// Prints the locale the C runtime and Qt took from the environment; exits 0
// when the document was written and handed to the (stand-in) editor.

#include "ReliabilitySupport.h"

#include <QLocale>

#include <clocale>
#include <cstdio>

using namespace kwaro::reliability;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);  // takes the C locale from the environment
    const char *cLocale = std::setlocale(LC_ALL, nullptr);
    std::printf("C locale: %s\nQt locale: %s\n", cLocale ? cLocale : "?", qPrintable(QLocale::system().name()));

    DesktopRecorder desktop;
    desktop.start();
    auto *window = new TForm1;
    window->show();
    if (!QTest::qWaitForWindowActive(window)) {
        std::puts("the window did not become active");
        return 2;
    }
    EnterTypicalOrder(window);
    Click(window->Button1);
    const QString error = ErrorText(window);
    const int editorStarts = desktop.editorStarts();
    delete window;
    desktop.stop();

    if (!error.isEmpty() || editorStarts != 1) {
        std::printf("generation failed: %s (%d editor starts)\n", qPrintable(error), editorStarts);
        return 1;
    }
    return 0;
}
