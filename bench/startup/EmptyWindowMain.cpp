// For the record beside the start-up figures: the program's start with an
// empty main window of the order window's start size in its place, which
// draws no text and so loads no font at all.

#include <QApplication>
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
    window->resize(900, 488);
    window->show();
    return application.exec();
}
