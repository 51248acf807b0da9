// The window's delivery date field under the keys of the shared table: what
// it shows, where its caret stands and what the order document prints. The
// page's model is held to the same table (tests/web), so the two boxes
// answer every key alike.

#include "UiTestSupport.h"

#include "web/DeliveryDateKeystrokes.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>
#include <string>

using namespace kwaro::uitest;
using kwaro::testsupport::DateKeys;
using kwaro::testsupport::DateKeystrokeCases;

namespace {

const std::map<std::string, Qt::Key> NamedKeys = {
    {"Home", Qt::Key_Home},           {"End", Qt::Key_End},       {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
    {"Backspace", Qt::Key_Backspace}, {"Delete", Qt::Key_Delete},
};

}  // namespace

class DeliveryDateKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UseForeignSystemLocale(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void keys_data();
    void keys();

private:
    WindowFixture fixture;
};

void DeliveryDateKeysTest::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<int>("caret");
    for (const auto &row : DateKeystrokeCases)
        QTest::newRow(row.name) << QString::fromUtf8(row.keys) << QString::fromUtf8(row.shows) << row.caret;
}

void DeliveryDateKeysTest::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, shows);
    QFETCH(int, caret);

    QLineEdit *field = fixture.window->MaskEdit1;
    QCOMPARE(field->cursorPosition(), 0);
    for (const auto &key : DateKeys(keys.toStdString())) {
        if (key.name.empty())
            QTest::keyClicks(field, QString::fromStdString(key.text));
        else if (key.name == "SelectAll")
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        else if (key.name == "Paste") {
            QGuiApplication::clipboard()->setText(QString::fromStdString(key.text));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QVERIFY2(NamedKeys.count(key.name), key.name.c_str());
            QTest::keyClick(field, NamedKeys.at(key.name));
        }
    }
    QCOMPARE(field->displayText(), shows);
    QCOMPARE(field->cursorPosition(), caret);
    QCOMPARE(fixture.window->DeliveryDateText(), QString(shows).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QTEST_MAIN(DeliveryDateKeysTest)
#include "DeliveryDateKeysTest.moc"
