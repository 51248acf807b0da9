#pragma once
// What the accessibility and keyboard tests share: the real main window,
// shown and active, products by name, and the keyboard user's one gesture:
// a key sent to whichever widget has the focus.

#include "support/TypicalOrderDocument.h"
#include "support/WindowTestSupport.h"

#include "catalogue/ProductIndex.h"
#include "order/OrderGeneration.h"
#include "ui/CheckBoxGroup.h"
#include "ui/ScrollingClientArea.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>

namespace kwaro::a11ytest {

using testsupport::ChooseProduct;
using testsupport::ClickItem;
using testsupport::DocumentName;
using testsupport::TypicalOrderDocument;

using testsupport::ActiveWindowFixture;
// Products by name: ChooseProduct(line, Pkz6).
using namespace kwaro::ProductIndex;

// Where a key the user presses arrives: the widget that has the focus, or,
// while a list or a menu is open, the open one (a menu takes the keys
// without taking the focus).
inline QWidget *KeyTarget()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = KeyTarget();
    QVERIFY2(target, "no widget has the keyboard focus");
    QTest::keyClick(target, key, modifiers);
}

inline void PressTimes(Qt::Key key, int times)
{
    for (int i = 0; i < times && !QTest::currentTestFailed(); ++i)
        Press(key);
}

// Digits and the like, key by key, to the focused widget.
inline void Type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = KeyTarget();
        QVERIFY2(target, "no widget has the keyboard focus");
        QTest::keyClicks(target, QString(c));
    }
}

inline QMessageBox *MessageBox(const QWidget *window)
{
    return window->findChild<QMessageBox *>(QStringLiteral("ErrorReport"));
}

inline bool MessageShown(const QWidget *window)
{
    const QMessageBox *box = MessageBox(window);
    return box && box->isVisible();
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kwaro::a11ytest
