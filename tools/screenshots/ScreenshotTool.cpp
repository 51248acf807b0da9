// Starts the order window as a user sees it and saves two pictures: the
// window right after start-up, and the typical order of three lines (PKZ 2 x 2,
// PKZ 6 with RS-232 and DMV 6a, Czujnik PTC 1m with threshold 130 x 3).
// Used by scripts/screenshots.sh under Xvfb.

#include "catalogue/ProductIndex.h"
#include "ui/CheckBoxGroup.h"
#include "ui/ScrollingClientArea.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QTimer>

namespace {

void Settle()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

void Choose(TForm2 *line, int product)
{
    line->CB1->setCurrentIndex(product);
    emit line->CB1->activated(product);
}

void Click(kwaro::ui::CheckBoxGroup *group, int position) { group->item(position)->click(); }

bool Save(QWidget *window, const QString &path)
{
    Settle();
    return window->grab().save(path);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    auto *window = new TForm1;
    window->show();
    bool saved = Save(window, directory + QStringLiteral("/start.png"));

    window->Btn1Click();
    window->Btn1Click();
    Choose(window->Line(1), kwaro::ProductIndex::Pkz2);
    window->Line(1)->SE1->setValue(2);
    TForm2 *line2 = window->Line(2);
    Choose(line2, kwaro::ProductIndex::Pkz6);
    Click(line2->ChG1, 0);
    Click(line2->ChG2, 0);
    TForm2 *line3 = window->Line(3);
    Choose(line3, kwaro::ProductIndex::CzujnikPtc);
    Click(line3->ChG2, 0);
    Click(line3->ChG2, 1);
    line3->Edit1->setText(QStringLiteral("130"));
    line3->SE1->setValue(3);
    window->MaskEdit1->setText(QStringLiteral("15092023"));
    saved = Save(window, directory + QStringLiteral("/order.png")) && saved;
    window->resize(window->width(), 650);
    saved = Save(window, directory + QStringLiteral("/order-tall.png")) && saved;
    delete window;

    // The longest texts: the longest product name, the power supplies of
    // PKZ 18, the price-on-request markers and four cable lengths.
    window = new TForm1;
    window->show();
    window->resize(window->width(), 650);
    for (int k = 0; k < 3; ++k)
        window->Btn1Click();
    Choose(window->Line(1), kwaro::ProductIndex::Pkz12WD);
    Choose(window->Line(2), kwaro::ProductIndex::Pkz18);
    Choose(window->Line(3), kwaro::ProductIndex::Pkz12W);
    Choose(window->Line(4), kwaro::ProductIndex::Pt100_3p);
    window->ClientArea()->setPosition(0);
    saved = Save(window, directory + QStringLiteral("/long-texts.png")) && saved;
    delete window;
    return saved ? 0 : 1;
}
