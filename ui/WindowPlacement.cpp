#include "ui/WindowPlacement.h"

#include <algorithm>

namespace kwaro::ui {

QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect &available)
{
    // Past the right or bottom edge: pull back; then keep the top left on
    // screen, which wins when the window is larger than the screen.
    int x = std::min(wanted.x(), available.x() + available.width() - frame.width());
    int y = std::min(wanted.y(), available.y() + available.height() - frame.height());
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {x, y};
}

WindowHeights FitHeightsOnScreen(WindowHeights designed, int frameHeight, int availableHeight)
{
    // A window keeps at least a pixel, however odd the screen reported.
    const int room = std::max(availableHeight - frameHeight, 1);
    return {std::min(designed.start, room), std::min(designed.minimum, room)};
}

int FitWidthOnScreen(int designed, int bordersWidth, int availableWidth)
{
    return std::min(designed, std::max(availableWidth - bordersWidth, 1));
}

}  // namespace kwaro::ui
