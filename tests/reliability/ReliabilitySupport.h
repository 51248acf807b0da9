#pragma once
// What the fault matrix shares: the real main window, shown offscreen and
// active, in an empty working directory of its own; the user's gestures as
// real events; and the whole order on screen as text, so that "nothing
// changed" is one comparison with a readable difference.

#include "support/TypicalOrderDocument.h"
#include "support/WindowTestSupport.h"

#include "catalogue/LinePrice.h"
#include "catalogue/NumberFormat.h"
#include "catalogue/ProductIndex.h"
#include "ui/CheckBoxGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "order/OrderGeneration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

namespace kwaro::reliability {

using testsupport::ChooseProduct;
using testsupport::ClickItem;
using testsupport::DesktopRecorder;
using testsupport::DocumentName;
using testsupport::ItemStates;
using testsupport::TypeOver;
using testsupport::TypicalOrderDocument;
// Products by name: ChooseProduct(line, Pkz24).
using namespace kwaro::ProductIndex;

// The document's total line, without its line end, in the encoding this run
// writes documents in.
inline QByteArray TotalLine(const QByteArray &total)
{
    const testsupport::DocumentLetters letters = testsupport::LettersOf(kwaro::OrderDocumentEncoding());
    return "\t\tWarto" + letters.sAcute + letters.cAcute + " netto bez VAT w PLN\t" + total;
}

// The window shown and active.
using WindowFixture = testsupport::ActiveWindowFixture;

inline void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// Puts the text on the clipboard and pastes it over what the field holds.
inline void PasteOver(QWidget *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// The price text the line must show for what its controls hold now.
inline QString ExpectedPrice(const TForm2 *line, const QString &quantityText)
{
    kwaro::LineTicks ticks;
    for (int p = 0; p < line->ChG1->count(); ++p)
        ticks.first[static_cast<std::size_t>(p)] = line->ChG1->isChecked(p);
    for (int p = 0; p < line->ChG2->count(); ++p)
        ticks.second[static_cast<std::size_t>(p)] = line->ChG2->isChecked(p);
    const auto outcome = kwaro::LinePriceText(line->CB1->currentIndex(), ticks, quantityText.toStdString(),
                                              kwaro::NumberFormat::Polish());
    return outcome.priceText ? QString::fromStdString(*outcome.priceText) : line->E1->text();
}

inline QString ExpectedPrice(const TForm2 *line) { return ExpectedPrice(line, QString::number(line->SE1->value())); }

// The sum of the lines' prices as the total field writes it.
inline QString SumOfPrices(const TForm1 *window)
{
    long long sum = 0;
    for (int k = 1; k <= LineCount; ++k) {
        QString price = window->Line(k)->E1->text();
        price.chop(3);  // ",00"
        sum += price.toLongLong();
    }
    return QString::number(sum) + QStringLiteral(",00");
}

// The group's items as ItemStates() writes them, marked when the group is
// hidden: "[X--]", "hidden []".
inline QString GroupState(const kwaro::ui::CheckBoxGroup *group)
{
    const QString shown = group->isVisibleTo(group->window()) ? QString() : QStringLiteral("hidden ");
    return shown + QLatin1Char('[') + ItemStates(group) + QLatin1Char(']');
}

// Everything of the order a user sees and the document prints: line count,
// and per line product, ticks and enabled flags, threshold texts, quantity,
// price; then the total and the date.
inline QStringList ScreenState(const TForm1 *window)
{
    QStringList state{QStringLiteral("LineCount %1").arg(LineCount)};
    for (int k = 1; k <= LineCount; ++k) {
        const TForm2 *line = window->Line(k);
        if (!line) {
            state << QStringLiteral("line %1 missing").arg(k);
            continue;
        }
        state << QStringLiteral("line %1 '%2': product %3 '%4' %5 %6 thresholds '%7' '%8' '%9'")
                     .arg(k)
                     .arg(line->objectName())
                     .arg(line->CB1->currentIndex())
                     .arg(line->CB1->currentText(), GroupState(line->ChG1), GroupState(line->ChG2), line->Edit1->text(),
                          line->Edit2->text(), line->Edit3->text())
              << QStringLiteral("line %1 quantity '%2' (%3), price '%4'")
                     .arg(k)
                     .arg(line->SE1->text())
                     .arg(line->SE1->value())
                     .arg(line->E1->text());
    }
    state << QStringLiteral("total '%1'").arg(window->Edit1->text())
          << QStringLiteral("date '%1'").arg(window->DeliveryDateText());
    return state;
}

// The error boxes on screen; the program keeps at most one.
inline int ErrorBoxesShown()
{
    int shown = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<const QMessageBox *>(widget) && widget->isVisible();
    return shown;
}

inline QString ErrorText(const TForm1 *window)
{
    const auto *box = window->findChild<QMessageBox *>(QStringLiteral("ErrorReport"));
    return box && box->isVisible() ? box->text() : QString();
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The road of a typical order, through the window as a user takes it: three
// lines, "PKZ 2" twice, "PKZ 6" with "RS-232" and "DMV 6a", "Czujnik PTC"
// with 1 m of cable instead of none, 130 °C, three pieces, delivery on
// 15.09.2023.
inline void EnterTypicalOrder(TForm1 *window)
{
    Click(window->Btn1);
    Click(window->Btn1);
    TForm2 *pkz2 = window->Line(1);
    ChooseProduct(pkz2, Pkz2);
    TypeOver(pkz2->SE1, QStringLiteral("2"));
    TForm2 *pkz6 = window->Line(2);
    ChooseProduct(pkz6, Pkz6);
    ClickItem(pkz6->ChG1, 0);
    ClickItem(pkz6->ChG2, 0);
    TForm2 *ptc = window->Line(3);
    ChooseProduct(ptc, CzujnikPtc);
    ClickItem(ptc->ChG2, 0);
    ClickItem(ptc->ChG2, 1);
    TypeOver(ptc->Edit1, QStringLiteral("130"));
    TypeOver(ptc->SE1, QStringLiteral("3"));
    QTest::keyClick(window->MaskEdit1, Qt::Key_Home);
    QTest::keyClicks(window->MaskEdit1, QStringLiteral("15092023"));
}

// The program still does its work: a new line takes a product and a
// quantity, the total follows, and the line goes again.
inline void CheckStillWorks(TForm1 *window)
{
    const int lines = LineCount;
    const QString total = SumOfPrices(window);
    Click(window->Btn1);
    QCOMPARE(LineCount, lines + 1);
    TForm2 *added = window->Line(LineCount);
    QVERIFY(added);
    QCOMPARE(added->objectName(), QStringLiteral("Forma%1").arg(LineCount));
    ChooseProduct(added, Pkz12);  // "PKZ 12", 798
    TypeOver(added->SE1, QStringLiteral("2"));
    QCOMPARE(added->E1->text(), QStringLiteral("1596,00"));
    QCOMPARE(window->Edit1->text(), SumOfPrices(window));
    Click(window->Btn2);
    QCOMPARE(LineCount, lines);
    QCOMPARE(window->Edit1->text(), total);
}

}  // namespace kwaro::reliability
