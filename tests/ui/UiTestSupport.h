#pragma once
// What the window tests share: a fresh main window per test in a directory of
// its own, a stand-in for the desktop that records every address the program
// opens, and the user's gestures (choosing a product, clicking an option,
// typing a quantity) as real events on the real controls.

#include "ui/CheckBoxGroup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace kwaro::uitest {

inline QString DocumentName() { return QStringLiteral("Zamowienie_KWARO.txt"); }

// Takes the place of the browser and the text editor. Each opening also notes
// whether the order document was on disk at that moment, which shows the
// order in which the window deletes the file and opens the home page.
class DesktopRecorder : public QObject
{
    Q_OBJECT

public:
    struct Opening {
        QUrl url;
        bool documentOnDisk;
    };

    void start()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    void stop()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> urls() const
    {
        QList<QUrl> result;
        for (const Opening &opening : openings)
            result.append(opening.url);
        return result;
    }

    QList<Opening> openings;

public slots:
    void open(const QUrl &url) { openings.append({url, QFile::exists(DocumentName())}); }
};

// The machine's own number format must not matter: a locale with a decimal
// point stands in for any system the program may meet.
inline void UseForeignSystemLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

// One main window, built as the program builds it, in an empty working
// directory so that no order document lands anywhere else.
class WindowFixture
{
public:
    void setUp()
    {
        previousDirectory_ = QDir::currentPath();
        directory_ = std::make_unique<QTemporaryDir>();
        QVERIFY(directory_->isValid());
        QVERIFY(QDir::setCurrent(directory_->path()));
        desktop.openings.clear();
        desktop.start();
        window = new TForm1;
    }

    void tearDown()
    {
        delete window;
        window = nullptr;
        desktop.stop();
        QDir::setCurrent(previousDirectory_);
        directory_.reset();
    }

    QString documentPath() const { return QDir(directory_->path()).filePath(DocumentName()); }

    TForm1 *window = nullptr;
    DesktopRecorder desktop;

private:
    QString previousDirectory_;
    std::unique_ptr<QTemporaryDir> directory_;
};

// Line k as other code finds it: by its name among the window's children.
inline TForm2 *Panel(int k)
{
    return Form1 ? Form1->findChild<TForm2 *>(QStringLiteral("Forma%1").arg(k)) : nullptr;
}

inline QList<QCheckBox *> Items(const QGroupBox *group)
{
    return group->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
}

inline QStringList ItemTexts(const QGroupBox *group)
{
    QStringList texts;
    for (const QCheckBox *item : Items(group))
        texts.append(item->text());
    return texts;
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

// Shown within the panel, whether or not the window itself is on screen.
inline bool Shown(const QWidget *control) { return control->isVisibleTo(control->window()); }

// What the drop-down does when the user picks an item: it sets the index and
// then reports the choice, also when the item was already the chosen one.
inline void ChooseProduct(TForm2 *line, int index)
{
    line->CB1->setCurrentIndex(index);
    emit line->CB1->activated(index);
}

// A click on the item's box, as the user ticks or unticks it.
inline void ClickItem(const QGroupBox *group, int position)
{
    QCheckBox *item = Items(group).at(position);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(2, item->height() / 2));
}

// Selects what the box holds and types over it.
inline void TypeQuantity(TForm2 *line, const QString &text)
{
    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line->SE1, text);
}

inline void ClearQuantity(TForm2 *line)
{
    QTest::keyClick(line->SE1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line->SE1, Qt::Key_Backspace);
}

inline void TypeOver(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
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
