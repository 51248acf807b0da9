#include "ui/Unit1.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A document that reaches the file size limit is a write error the
    // window reports, not a reason to end the program and lose the order.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    auto *window = new TForm1;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return application.exec();
}
