#include "ui/PriceListCheckStart.h"

#include "ui/AdministratorSettings.h"
#include "ui/ApplicationIdentity.h"
#include "ui/FirstFrame.h"
#include "ui/NewPriceListEntry.h"
#include "update/NoticeFetcherLoader.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace kwaro::ui {
namespace {

// The check waits a second after the first frame: what the window still does
// then (its icon) and the user's first look go undisturbed, and a start
// that is closed at once asks nothing at all. Loading Qt Network and its
// libraries takes a few milliseconds of this thread; the fetch itself runs
// in the background.
constexpr int QuietAfterFirstFrameMs = 1000;

}  // namespace

using update::PriceListCheckLog;

update::PriceListCheck *StartPriceListCheck(QMainWindow *window, update::NoticeFetcher *fetcher, const QUrl &address,
                                            const update::FetchLimits &limits)
{
    auto *check = new update::PriceListCheck(fetcher, address, QLatin1String(identity::Version), window, limits);
    QMenuBar *menuBar = window->menuBar();
    QObject::connect(check, &update::PriceListCheck::newerPriceListPublished, menuBar,
                     [menuBar](const QString &priceList) { ShowNewPriceListEntry(menuBar, priceList); });
    QObject::connect(check, &update::PriceListCheck::finished, check, &QObject::deleteLater);
    check->start();
    return check;
}

void CheckForNewerPriceListWhenIdle(QMainWindow *window, const QUrl &address, const QString &fetcherFile)
{
    QPointer<QMainWindow> guarded(window);
    const auto whenIdle = [guarded, address, fetcherFile] {
        QTimer::singleShot(QuietAfterFirstFrameMs, guarded.data(), [guarded, address, fetcherFile] {
            QString why;
            if (PriceListCheckTurnedOff(SettingsForEveryUser(), &why)) {
                qCDebug(PriceListCheckLog) << "turned off for every user of this computer:" << why;
                return;
            }
            update::NoticeFetcher *fetcher = update::LoadNoticeFetcher(fetcherFile, &why);
            if (!fetcher) {
                qCDebug(PriceListCheckLog) << "cannot fetch the notice:" << why;
                return;
            }
            StartPriceListCheck(guarded, fetcher, address);
        });
    };
    if (window->windowHandle() && window->windowHandle()->isExposed())
        whenIdle();
    else
        AfterFirstFrame(window->windowHandle(), whenIdle);
}

}  // namespace kwaro::ui
