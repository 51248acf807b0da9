// A reference for the start-up figures, not a budget: the empty main window
// with a single text in it. Whatever window shows text pays for the font
// database, a font file and text shaping; this shows how much of the
// program's start-up that alone is.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setCentralWidget(new QLabel(QStringLiteral("Suma")));
    window->resize(900, 488);
    window->show();
    return application.exec();
}
