#pragma once
// What every test of the real main window needs: a fresh window per test in
// an empty working directory of its own, a stand-in for the desktop that
// records every address the program opens, the user's commonest gestures,
// choosing a product, clicking an option and typing over a field, as real
// events, and the option items as the user sees them.

#include "support/DesktopRecorder.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace kwaro::testsupport {

// One main window, built as the program builds it, in an empty working
// directory so that no order document lands anywhere else.
class WindowFixture
{
public:
    void setUp();
    void tearDown();

    QString documentPath() const;

    TForm1 *window = nullptr;
    DesktopRecorder desktop;

private:
    QString previousDirectory_;
    std::unique_ptr<QTemporaryDir> directory_;
};

// Whether the windows are Wayland clients: the compositor alone places them,
// knows where they stand and decides which one is active.
bool OnWayland();

// Skips the rest of a test that checks what a Wayland client cannot do or
// see; on every other platform the test runs whole.
#define KWARO_SKIP_ON_WAYLAND(reason)                                                                                  \
    do {                                                                                                               \
        if (::kwaro::testsupport::OnWayland())                                                                         \
            QSKIP("Wayland: " reason);                                                                                 \
    } while (false)

// Waits until the shown window is the active one, the keyboard's. Qt cannot
// ask a Wayland compositor for activation, so its own wait ends there as soon
// as the window is first drawn; the compositor's keyboard focus comes after.
[[nodiscard]] bool WaitForWindowActive(QWidget *window);

// On Wayland, lets the compositor answer the window's last drawn frame, so
// that closing the window right after finds no frame still in flight.
// Debian 12's Qt (6.4) can destroy a window's frame callback twice when the
// window closes while the compositor's answer to it is being handled on Qt's
// own Wayland thread: the test program aborts in libwayland ("wl_proxy_unref:
// Assertion `proxy->refcount > 0' failed"), here about once in a hundred runs
// of a test program that closes a window just after typing into it.
void LetLastFrameBeAnswered(QWidget *window);

// The window shown and active: focus moves as it does for a user only in the
// active window.
class ActiveWindowFixture : public WindowFixture
{
public:
    void setUp()
    {
        WindowFixture::setUp();
        if (QTest::currentTestFailed())
            return;
        window->show();
        QVERIFY(WaitForWindowActive(window));
    }
};

// The group's items as a user finds them: its check boxes, in position order.
inline QList<QCheckBox *> Items(const QGroupBox *group)
{
    return group->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
}

// What the drop-down does when the user picks an item: it sets the index and
// then reports the choice, also when the item was already the chosen one.
inline void ChooseProduct(TForm2 *line, int index)
{
    line->CB1->setCurrentIndex(index);
    emit line->CB1->activated(index);
}

// A click on the item's box, as the user ticks or unticks it; a disabled
// item takes no click.
inline void ClickItem(const QGroupBox *group, int position)
{
    QCheckBox *item = Items(group).at(position);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(2, item->height() / 2));
}

// One character per item in position order: 'X' ticked, 'o' free to tick,
// '-' unticked and disabled, '#' ticked and disabled.
inline QString ItemStates(const QGroupBox *group)
{
    QString states;
    for (const QCheckBox *item : Items(group)) {
        if (item->isChecked())
            states += item->isEnabled() ? QLatin1Char('X') : QLatin1Char('#');
        else
            states += item->isEnabled() ? QLatin1Char('o') : QLatin1Char('-');
    }
    return states;
}

// Types the text key by key; a character beyond ASCII (a Polish letter,
// an emoji as one key with both of its halves) comes as the text of a key
// the keyboard has no code for, as an input method delivers it.
inline void TypeText(QWidget *edit, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].unicode() < 0x80) {
            QTest::keyClicks(edit, QString(text[i]));
            continue;
        }
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// Selects what the field holds and types over it.
inline void TypeOver(QWidget *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, text);
}

}  // namespace kwaro::testsupport
