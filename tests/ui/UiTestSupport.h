#pragma once
// What the window tests share on top of the window fixture and the desktop
// recorder: a foreign system locale, the lines and their options as other
// code finds them, and the user's typing as real events on the real controls.

#include "support/WindowTestSupport.h"

#include "catalogue/ProductIndex.h"
#include "ui/CheckBoxGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

namespace kwaro::uitest {

using testsupport::ChooseProduct;
using testsupport::ClickItem;
using testsupport::DesktopRecorder;
using testsupport::DocumentName;
using testsupport::Items;
using testsupport::ItemStates;
using testsupport::TypeOver;
using testsupport::WindowFixture;
// Products by name: ChooseProduct(line, Pkz18).
using namespace kwaro::ProductIndex;

// The machine's own number format must not matter: a locale with a decimal
// point stands in for any system the program may meet.
inline void UseForeignSystemLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

// Line k as other code finds it: by its name among the window's children.
inline TForm2 *Panel(int k)
{
    return Form1 ? Form1->findChild<TForm2 *>(QStringLiteral("Forma%1").arg(k)) : nullptr;
}

inline QStringList ItemTexts(const QGroupBox *group)
{
    QStringList texts;
    for (const QCheckBox *item : Items(group))
        texts.append(item->text());
    return texts;
}

// Shown within the panel, whether or not the window itself is on screen.
inline bool Shown(const QWidget *control) { return control->isVisibleTo(control->window()); }

inline void TypeQuantity(TForm2 *line, const QString &text) { TypeOver(line->SE1, text); }

inline void ClearQuantity(TForm2 *line)
{
    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line->SE1, Qt::Key_Backspace);
}

inline void TypeDeliveryDate(TForm1 *window, const QString &digits)
{
    QTest::keyClick(window->MaskEdit1, Qt::Key_Home);
    QTest::keyClicks(window->MaskEdit1, digits);
}

// The window's one error box, or nullptr while no error has been reported.
inline QMessageBox *ErrorReport(const QWidget *window)
{
    return window->findChild<QMessageBox *>(QStringLiteral("ErrorReport"));
}

inline QString ErrorText(const QWidget *window)
{
    const QMessageBox *box = ErrorReport(window);
    return box ? box->text() : QString();
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

}  // namespace kwaro::uitest
