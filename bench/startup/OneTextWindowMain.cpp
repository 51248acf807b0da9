// The baseline of the start-up figures: the least window that shows text in
// the order window's font, a main window of its start size with one label in
// Liberation Sans 12 px. Whatever window shows text pays for the font
// database, the font file and text shaping; the budget is what the order
// window costs beyond that.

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
    auto *label = new QLabel(QStringLiteral("Suma"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    label->setFont(font);
    window->setCentralWidget(label);
    window->resize(900, 488);
    window->show();
    return application.exec();
}
