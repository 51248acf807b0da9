// The baseline of the start-up figures: the order window as the program shows
// it at start, built plainly. The same kinds and number of controls in the
// same places, texts, font, window size and place on the screen, but no
// catalogue, no prices, no handlers, no window icon and no help for screen
// readers or the keyboard: what the toolkit itself costs for this window.
// The budget is what the program costs beyond it. On close it hands the home
// page to the desktop as the program does, so the two closes differ only in
// what each has to undo.
//
// What the program takes from shared code (the menu entries, the option
// captions and labels, the window's place) comes from the same code here, so
// the two windows stay alike when those change.

#include "catalogue/Catalogue.h"
#include "ui/ApplicationIdentity.h"
#include "ui/DesignGeometry.h"
#include "ui/DesignedFont.h"
#include "ui/DocumentationLinks.h"
#include "ui/QtText.h"
#include "ui/WindowPlacement.h"
#include "ui/brand/MakerColours.h"
#include "ui/brand/MakerMark.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>

#include <csignal>

using kwaro::ui::InGroupBoxClient;
using kwaro::ui::ToQString;

namespace {

constexpr int WindowWidth = 900;
constexpr int StartHeight = 488;
constexpr int MinimumHeight = 420;
constexpr int MaximumHeight = 650;

// Closing, the program hands its home page to the desktop: the same call here.
class HomePageOnCloseWindow : public QMainWindow {
protected:
    void closeEvent(QCloseEvent *event) override
    {
        QDesktopServices::openUrl(kwaro::ui::HomePageAddress());
        QMainWindow::closeEvent(event);
    }
};

// A child control at its designed place.
template <typename Widget, typename... Args>
Widget *Place(QWidget *parent, const QRect &geometry, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setGeometry(geometry);
    return widget;
}

void BuildMenu(QMenuBar *menuBar)
{
    QMenu *documents = menuBar->addMenu(ToQString(kwaro::ui::ProductDocumentationMenuCaption));
    for (const kwaro::ui::DocumentationLink &link : kwaro::ui::ProductDocumentationLinks())
        documents->addAction(ToQString(link.caption));
    menuBar->addAction(ToQString(kwaro::ui::ContactLink().caption));
}

QLabel *HiddenMaroonLabel(QWidget *parent, const QRect &geometry, std::string_view text)
{
    auto *label = Place<QLabel>(parent, geometry, ToQString(text));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kwaro::brand::Maroon);
    label->setPalette(palette);
    label->hide();
    return label;
}

// Below the line: "+", "-", the total, the delivery date box and the logo.
void BuildWindowControls(QWidget *content)
{
    Place<QPushButton>(content, QRect(16, 144, 32, 23), QStringLiteral("+"));
    Place<QPushButton>(content, QRect(66, 144, 32, 23), QStringLiteral("-"));
    auto *total = Place<QGroupBox>(content, QRect(760, 144, 111, 40), QStringLiteral("Suma"));
    Place<QLineEdit>(total, InGroupBoxClient(38, -2, 69, 23), QStringLiteral("0,00"));
    auto *delivery = Place<QGroupBox>(content, QRect(360, 160, 223, 71), QStringLiteral("Termin dostawy"));
    Place<QPushButton>(delivery, InGroupBoxClient(90, 15, 125, 25), QStringLiteral("Generuj zamówienie"));
    auto *date = Place<QLineEdit>(delivery, InGroupBoxClient(6, 15, 72, 23));
    date->setInputMask(QStringLiteral("00.00.0000;_"));
    date->setMaxLength(10);
    auto *logo = Place<QLabel>(content, QRect(696, 192, 176, 40));
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPixmap picture(kwaro::brand::LogoSize);
    picture.fill(Qt::white);
    logo->setPixmap(picture);
}

// One order line with no product chosen: its option groups hold no check
// boxes yet and are hidden, as are the threshold fields and every label.
void BuildLine(QWidget *content)
{
    namespace Text = kwaro::FixedText;
    auto *line = new QWidget(content);
    line->setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    line->setGeometry(10, 10, 874, 128);

    auto *product = Place<QGroupBox>(line, QRect(8, 1, 352, 120), QStringLiteral("Produkt"));
    auto *selector = Place<QComboBox>(product, InGroupBoxClient(0, 38, 344, 23));
    for (int p = 1; p <= kwaro::ProductCount; ++p)
        selector->addItem(QStringLiteral("Produkt %1").arg(p));
    selector->setCurrentIndex(kwaro::NoProduct);
    selector->setMaxVisibleItems(kwaro::ProductCount);

    auto *options = Place<QGroupBox>(line, QRect(376, 0, 322, 120), ToQString(Text::OptionsCaption));
    auto *first = Place<QGroupBox>(options, InGroupBoxClient(16, 0, 160, 97), ToQString(Text::OutputTypeCaption));
    first->hide();
    auto *second = Place<QGroupBox>(options, InGroupBoxClient(184, 1, 132, 96), ToQString(Text::DisplayCaption));
    second->hide();
    for (int k = 0; k < kwaro::MaxThresholdFields; ++k)
        Place<QLineEdit>(options, InGroupBoxClient(6, 8 + 32 * k, 40, 23))->hide();
    for (int k = 0; k < kwaro::MaxThresholdFields; ++k)
        HiddenMaroonLabel(options, InGroupBoxClient(54, 12 + 32 * k, 70, 15), Text::ThresholdLabels[k]);

    auto *quantity = Place<QGroupBox>(line, QRect(704, -1, 72, 120), QStringLiteral("Ilość sztuk"));
    auto *spinBox = Place<QSpinBox>(quantity, InGroupBoxClient(14, 41, 42, 23));
    spinBox->setRange(1, 100);
    spinBox->setValue(1);

    auto *price = Place<QGroupBox>(line, QRect(792, -1, 76, 120), QStringLiteral("Cena netto"));
    Place<QLineEdit>(price, InGroupBoxClient(6, 40, 66, 23), QStringLiteral("0,00"))->setReadOnly(true);

    for (int k = 0; k < 3; ++k)
        HiddenMaroonLabel(line, QRect(568, 46 + 22 * k, 104, 15), Text::PriceOnRequest);
}

}  // namespace

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication application(argc, argv);
    kwaro::ui::UseDesignedFontForTheApplication();

    auto *window = new HomePageOnCloseWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral(" KWARO - Program cennikowy ") +
                           QLatin1String(kwaro::ui::identity::PriceList));
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setFont(kwaro::ui::DesignedFont());
    window->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    window->setMinimumSize(WindowWidth, MinimumHeight);
    window->setMaximumSize(WindowWidth, MaximumHeight);

    // The program's client area: the controls on a content widget that
    // scrolls, beside a scroll bar hidden until the order outgrows the window.
    auto *area = new QWidget;
    window->setCentralWidget(area);
    auto *content = new QWidget(area);
    content->setGeometry(0, 0, WindowWidth, StartHeight);
    (new QScrollBar(Qt::Vertical, area))->hide();

    BuildWindowControls(content);
    BuildMenu(window->menuBar());
    BuildLine(content);

    window->resize(WindowWidth, StartHeight);
    // Where the program puts its window. Its place matters: under Wine the
    // same window closed some 5 ms faster where Windows places a new one.
    window->move(kwaro::ui::FitOnScreen(kwaro::ui::DesignedWindowPosition, window->size() + kwaro::ui::FrameAllowance,
                                        window->screen()->availableGeometry()));
    window->show();
    return application.exec();
}
