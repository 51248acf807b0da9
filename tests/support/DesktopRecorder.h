#pragma once
// Takes the place of the browser and the text editor for every address the
// program opens, so no test starts either; the tests read what would have
// opened. On QtGui alone, so that tests without a window use it too.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kwaro::testsupport {

inline QString DocumentName() { return QStringLiteral("Zamowienie_KWARO.txt"); }

// Each opening also notes whether the order document was in the working
// directory at that moment, which shows the order in which the window deletes
// the file and opens the home page.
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

}  // namespace kwaro::testsupport
