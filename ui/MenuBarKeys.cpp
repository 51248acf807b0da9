#include "ui/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <QStyleFactory>

namespace kwaro::ui {

namespace {

// The window's own style, but with the menu bar reached by a lone Alt
// whatever the desktop's style says, and the entry the keyboard is on drawn
// as it is while its list is open: some styles (Fusion) mark an entry only
// then, and a user who pressed F10 would not see where the keyboard went.
class MenuBarKeysStyle : public QProxyStyle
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

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *entry =
            element == CE_MenuBarItem ? qstyleoption_cast<const QStyleOptionMenuItem *>(option) : nullptr;
        const bool keyboardOnEntry = entry && widget && widget->hasFocus() && entry->state.testFlag(State_Selected);
        if (!keyboardOnEntry) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionMenuItem marked = *entry;
        marked.state |= State_Sunken;
        QProxyStyle::drawControl(element, &marked, painter, widget);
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
    auto *style = new MenuBarKeysStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(menuBar);
    menuBar->setStyle(style);

    QWidget *window = menuBar->window();
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, menuBar, [window] { PressLoneAlt(window); });
}

}  // namespace kwaro::ui
