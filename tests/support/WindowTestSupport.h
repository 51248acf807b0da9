#pragma once
// What every test of the real main window needs: a fresh window per test in
// an empty working directory of its own, a stand-in for the desktop that
// records every address the program opens, and the user's two commonest
// gestures, choosing a product and clicking an option, as real events.

#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace kwaro::testsupport {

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

    void start();
    void stop();
    // From now on the desktop has nothing to open this scheme with
    // ("file", "http", "https"), as on a desktop without a handler.
    void refuse(const char *scheme);

    QList<QUrl> urls() const;
    // The editor requests, one per successful generation.
    int editorStarts() const;

    QList<Opening> openings;

public slots:
    void open(const QUrl &url);
};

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

}  // namespace kwaro::testsupport
