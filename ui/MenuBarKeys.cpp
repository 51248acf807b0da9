#include "ui/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>

namespace kwaro::ui {

namespace {

// The window's own style, but with the menu bar reached by a lone Alt
// whatever the desktop's style says.
class AltKeyNavigationStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The menu bar answers a lone Alt: the key's press and its release with no
// other key between. F10 makes the same gesture for it, so both keys behave
// alike, also when pressed again to leave the menu bar.
void PressLoneAlt(QWidget *window)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace

void EnableMenuBarKeys(QMenuBar *menuBar)
{
    auto *style = new AltKeyNavigationStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(menuBar);
    menuBar->setStyle(style);

    QWidget *window = menuBar->window();
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, menuBar, [window] { PressLoneAlt(window); });
}

}  // namespace kwaro::ui
