// Qt's own texts in the window speak Polish whatever the system's locale:
// the context menu a right click opens in the delivery date field, in a
// threshold field and in the quantity box, and the buttons of Qt's dialogs.
// CTest runs this program under LANG=C, where Qt alone would choose English.
// Without the translation file the program starts all the same, in Qt's
// English.

#include "UiTestSupport.h"

#include "ui/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace kwaro::uitest;

namespace {

// The entries of the context menu that a right click in the middle of
// `field` opens (the window system turns the click into this event), as the
// user reads them: without the "&" of a mnemonic and without the key to the
// right. The spin box's menu runs an event loop of its own until it closes,
// the line edit's stays open once shown: either way it is read and closed
// from the event loop, once it is there.
QStringList ContextMenuEntries(QWidget *field)
{
    QStringList entries;
    QTimer::singleShot(0, field, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                entries.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
        menu->close();
    });
    const QPoint middle = field->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, field->mapToGlobal(middle));
    QApplication::sendEvent(field, &click);
    // No menu in time leaves the list empty, which the caller's comparison shows.
    static_cast<void>(QTest::qWaitFor([&entries] { return !entries.isEmpty(); }));
    return entries;
}

const QStringList TextFieldEntries = {
    QStringLiteral("Cofnij"), QStringLiteral("Przywróć"), QStringLiteral("Wytnij"),           QStringLiteral("Skopiuj"),
    QStringLiteral("Wklej"),  QStringLiteral("Usuń"),     QStringLiteral("Zaznacz wszystko"),
};
// Once per run: the translation is installed into the application for good.
bool InstallTranslationOnce()
{
    static const bool installed = kwaro::ui::InstallQtPolishTranslation();
    return installed;
}

const QStringList SpinBoxEntries =
    TextFieldEntries + QStringList{QStringLiteral("Krok do góry"), QStringLiteral("Krok w dół")};

}  // namespace

class QtTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    // First, while no translation is installed.
    void withoutTheFileQtStaysEnglish();
    void contextMenusArePolish_data();
    void contextMenusArePolish();
    void dialogButtonsArePolish();

private:
    WindowFixture fixture;
};

void QtTranslationTest::withoutTheFileQtStaysEnglish()
{
    const QTemporaryDir empty;
    QVERIFY(!kwaro::ui::InstallQtPolishTranslation(empty.path()));
    QVERIFY(!kwaro::ui::InstallQtPolishTranslation(QStringLiteral("/nonexistent")));

    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window));
    const QStringList entries = ContextMenuEntries(fixture.window->MaskEdit1);
    QVERIFY2(entries.contains(QStringLiteral("Undo")), qPrintable(entries.join(QLatin1String(", "))));
}

void QtTranslationTest::contextMenusArePolish_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("delivery date") << "MaskEdit1" << TextFieldEntries;
    QTest::newRow("threshold") << "Edit1 of a sensor's line" << TextFieldEntries;
    QTest::newRow("quantity") << "SE1" << SpinBoxEntries;
}

void QtTranslationTest::contextMenusArePolish()
{
    QFETCH(QString, field);
    QFETCH(QStringList, entries);

    QVERIFY(InstallTranslationOnce());
    TForm1 *window = fixture.window;
    ChooseProduct(window->Line(1), CzujnikPtc);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QWidget *target = field == QLatin1String("MaskEdit1") ? static_cast<QWidget *>(window->MaskEdit1)
                      : field == QLatin1String("SE1")     ? static_cast<QWidget *>(window->Line(1)->SE1)
                                                          : static_cast<QWidget *>(window->Line(1)->Edit1);
    QVERIFY(target->isVisible());
    QCOMPARE(ContextMenuEntries(target), entries);
}

void QtTranslationTest::dialogButtonsArePolish()
{
    QVERIFY(InstallTranslationOnce());
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Anuluj"));
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Zamknij"));
}

QTEST_MAIN(QtTranslationTest)
#include "QtTranslationTest.moc"
