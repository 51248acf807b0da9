#include "ui/ScrollingClientArea.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace kwaro::ui {

ScrollingClientArea::ScrollingClientArea(QWidget *parent)
    : QWidget(parent), content_(new QWidget(this)), scrollBar_(new QScrollBar(Qt::Vertical, this)),
      horizontalBar_(new QScrollBar(Qt::Horizontal, this))
{
    content_->setObjectName(QStringLiteral("ClientContent"));
    scrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    scrollBar_->setPageStep(Page);
    scrollBar_->setSingleStep(Step);
    scrollBar_->setTracking(true);
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    horizontalBar_->setObjectName(QStringLiteral("HorzScrollBar"));
    horizontalBar_->setSingleStep(Step);
    horizontalBar_->setTracking(true);
    horizontalBar_->setRange(0, 0);
    horizontalBar_->hide();
    const auto followBars = [this] { content_->move(-horizontalBar_->value(), -scrollBar_->value()); };
    connect(scrollBar_, &QScrollBar::valueChanged, this, followBars);
    connect(horizontalBar_, &QScrollBar::valueChanged, this, followBars);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && content_->isAncestorOf(now))
            bringIntoView(now);
    });
    updateGeometry();
}

QRect ScrollingClientArea::visibleRect() const
{
    const int barHeight = horizontalScrollBarShown() ? horizontalBar_->sizeHint().height() : 0;
    return {horizontalPosition(), position(), width(), std::max(height() - barHeight, 0)};
}

void ScrollingClientArea::bringIntoView(const QWidget *control)
{
    // The content's child that holds the control: a line's panel, a group
    // box, or the control itself.
    const QWidget *part = control;
    while (part->parentWidget() && part->parentWidget() != content_)
        part = part->parentWidget();
    const QRect visible = visibleRect();
    const QRect controlRect(control->mapTo(content_, QPoint(0, 0)), control->size());
    const QRect shown = part->geometry().height() <= visible.height() ? part->geometry() : controlRect;
    if (shown.top() < visible.top())
        setPosition(shown.top());
    else if (shown.bottom() > visible.bottom())
        setPosition(shown.bottom() + 1 - visible.height());
    bringIntoViewAcross(control);
}

void ScrollingClientArea::bringIntoViewAcross(const QWidget *control)
{
    if (!horizontalScrollBarShown())
        return;
    // The vertical bar stands over the content's right edge, as in the
    // design: what lies under it is out of view.
    const int barWidth = scrollBarShown() ? scrollBar_->sizeHint().width() : 0;
    const int visibleWidth = std::max(width() - barWidth, 1);
    QRect shown(control->mapTo(content_, QPoint(0, 0)), control->size());
    for (const QWidget *box = control->parentWidget(); box && box != content_; box = box->parentWidget()) {
        const QRect boxRect(box->mapTo(content_, QPoint(0, 0)), box->size());
        if (boxRect.width() > visibleWidth)
            break;
        shown = boxRect;
    }
    const int left = horizontalPosition();
    if (shown.left() < left)
        setHorizontalPosition(shown.left());
    else if (shown.right() >= left + visibleWidth)
        setHorizontalPosition(shown.right() + 1 - visibleWidth);
}

void ScrollingClientArea::setRange(int range)
{
    range_ = range;
    scrollBar_->setVisible(scrollBarShown());
    updateGeometry();
}

int ScrollingClientArea::position() const { return scrollBar_->value(); }

void ScrollingClientArea::setPosition(int position) { scrollBar_->setValue(position); }

bool ScrollingClientArea::scrollBarShown() const { return range_ > Page; }

void ScrollingClientArea::setDesignedWidth(int width)
{
    designedWidth_ = width;
    updateGeometry();
}

int ScrollingClientArea::horizontalPosition() const { return horizontalBar_->value(); }

void ScrollingClientArea::setHorizontalPosition(int position) { horizontalBar_->setValue(position); }

bool ScrollingClientArea::horizontalScrollBarShown() const { return width() < designedWidth_; }

void ScrollingClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
}

void ScrollingClientArea::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateGeometry();
}

void ScrollingClientArea::wheelEvent(QWheelEvent *event)
{
    // A wheel turned sideways (or a touchpad swiped so) moves across; an
    // ordinary wheel moves down, or across where only that way scrolls.
    const QPoint delta = event->angleDelta();
    const bool sideways = std::abs(delta.x()) > std::abs(delta.y());
    if (scrollBarShown() && !sideways)
        QCoreApplication::sendEvent(scrollBar_, event);
    else if (horizontalScrollBarShown())
        QCoreApplication::sendEvent(horizontalBar_, event);
}

void ScrollingClientArea::updateGeometry()
{
    const bool across = horizontalScrollBarShown();
    const int barHeight = across ? horizontalBar_->sizeHint().height() : 0;
    // At every height the window was designed for, the lowest position
    // shows the controls below the lines whole. A lower view (a small
    // screen's window, less the horizontal bar where it shows) may go lower
    // still, as far as shows them. The bar lowers a position beyond the new
    // limit by itself. (Until it is shown, the area has no height of its
    // own to go by.)
    const int visibleHeight = std::max(height() - barHeight, 0);
    const int showsEveryControl =
        isVisible() && scrollBarShown() ? content_->childrenRect().bottom() + 1 - visibleHeight : 0;
    scrollBar_->setRange(0, std::max({0, range_ - Page, showsEveryControl}));
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height() - barHeight);
    scrollBar_->raise();
    // Along the bottom, short of the vertical bar's column where that shows.
    const int acrossWidth = width() - (scrollBarShown() ? barWidth : 0);
    horizontalBar_->setGeometry(0, height() - barHeight, std::max(acrossWidth, 0), barHeight);
    horizontalBar_->setPageStep(std::max(width(), 1));
    // The bar lowers a position beyond the new limit by itself.
    horizontalBar_->setRange(0, std::max(0, designedWidth_ - width()));
    horizontalBar_->setVisible(across);
    horizontalBar_->raise();
    // Tall enough for every control and for the lowest scroll position.
    const int contentHeight =
        std::max({height() + scrollBar_->maximum(), content_->childrenRect().bottom() + 1, range_ + Page});
    content_->setGeometry(-horizontalPosition(), -position(), std::max(width(), designedWidth_), contentHeight);
}

}  // namespace kwaro::ui
