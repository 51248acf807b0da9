/*
 * Shifts one tall content widget up and down inside the client area. The scroll bar's value is the
 * only record of the position: setPosition, the wheel and the focus handling all change it, and
 * its valueChanged signal moves the content. setRange gives the bar its limit, and the layout is
 * then worked out from that limit and the current height.
 */
#include "ui/ScrollingClientArea.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kwaro::ui {

ScrollingClientArea::ScrollingClientArea(QWidget *parent)
    : QWidget(parent), content_(new QWidget(this)), scrollBar_(new QScrollBar(Qt::Vertical, this))
{
    content_->setObjectName(QStringLiteral("ClientContent"));
    scrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    scrollBar_->setPageStep(Page);
    scrollBar_->setSingleStep(Step);
    scrollBar_->setTracking(true);
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) { content_->move(0, -value); });
    // The signal covers the whole application, so focus outside the content, or lost altogether,
    // is passed over.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && content_->isAncestorOf(now))
            bringIntoView(now);
    });
    updateGeometry();
}

void ScrollingClientArea::bringIntoView(const QWidget *control)
{
    // The content's child that holds the control: a line's panel, a group
    // box, or the control itself.
    const QWidget *part = control;
    while (part->parentWidget() && part->parentWidget() != content_)
        part = part->parentWidget();
    const QRect controlRect(control->mapTo(content_, QPoint(0, 0)), control->size());
    // A part taller than the visible height could hide the control even when scrolled to, so then
    // only the control counts.
    const QRect shown = part->geometry().height() <= height() ? part->geometry() : controlRect;
    const int visibleTop = position();
    if (shown.top() < visibleTop)
        setPosition(shown.top());
    else if (shown.bottom() >= visibleTop + height())
        setPosition(shown.bottom() + 1 - height());
}

void ScrollingClientArea::setRange(int range)
{
    range_ = range;
    // The bar lowers a position beyond the new limit by itself.
    scrollBar_->setRange(0, std::max(0, range - Page));
    scrollBar_->setVisible(scrollBarShown());
    // Comes after the bar's setRange, as it reads the new maximum and position.
    updateGeometry();
}

int ScrollingClientArea::position() const { return scrollBar_->value(); }

void ScrollingClientArea::setPosition(int position) { scrollBar_->setValue(position); }

bool ScrollingClientArea::scrollBarShown() const { return range_ > Page; }

void ScrollingClientArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGeometry();
}

void ScrollingClientArea::wheelEvent(QWheelEvent *event)
{
    if (scrollBarShown())
        QCoreApplication::sendEvent(scrollBar_, event);
}

// Hides QWidget's function of the same name; this one lays out the bar and the content. The bar
// lies over the content's right edge, so it is raised.
void ScrollingClientArea::updateGeometry()
{
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    scrollBar_->raise();
    // Tall enough for every control and for the lowest scroll position.
    const int contentHeight =
        std::max({height() + scrollBar_->maximum(), content_->childrenRect().bottom() + 1, range_ + Page});
    // With height 528 and range 591 the content is at least 528 + 382 = 910 high, more than 591 +
    // 209 = 800.
    content_->setGeometry(0, -position(), width(), contentHeight);
}

}  // namespace kwaro::ui
