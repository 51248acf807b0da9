/*
 * Lists four places around the window in order of preference and goes through them twice. The
 * first pass returns the first place where the whole box lies in the free area; the second moves
 * each place onto the screen and keeps the one that overlaps the window least.
 */
#include "ui/MessagePlacement.h"

#include "ui/WindowPlacement.h"

#include <algorithm>
#include <array>

namespace kwaro::ui {

namespace {

// Within [low, high - size] where there is room, otherwise at low.
int Clamp(int wanted, int size, int low, int high) { return std::max(low, std::min(wanted, high - size)); }

int OverlapArea(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

}  // namespace

QPoint MessageBoxPosition(const QRect &window, QSize box, const QRect &available)
{
    // One past the last pixel: QRect::right() would give x + width - 1.
    const int screenRight = available.x() + available.width();
    const int screenBottom = available.y() + available.height();
    // Beside the window, level with its top; above or below it, in line with its left edge.
    const int besideTop = Clamp(window.y(), box.height(), available.y(), screenBottom);
    const int underLeft = Clamp(window.x(), box.width(), available.x(), screenRight);
    const std::array<QPoint, 4> candidates = {{
        {window.x() + window.width() + MessageGap, besideTop},
        {window.x() - MessageGap - box.width(), besideTop},
        {underLeft, window.y() + window.height() + MessageGap},
        {underLeft, window.y() - MessageGap - box.height()},
    }};
    for (const QPoint &place : candidates)
        if (available.contains(QRect(place, box)))
            return place;

    QPoint best;
    // -1 stands for nothing measured yet, as no area is negative. The strict comparison below lets
    // the earlier candidate win a tie.
    int leastCovered = -1;
    for (const QPoint &place : candidates) {
        const QPoint onScreen = FitOnScreen(place, box, available);
        const int covered = OverlapArea(QRect(onScreen, box), window);
        if (leastCovered < 0 || covered < leastCovered) {
            best = onScreen;
            leastCovered = covered;
        }
    }
    return best;
}

}  // namespace kwaro::ui
