#pragma once
// The main window's client area. It scrolls vertically by a range the window
// sets, not by the size of its content: the bar shows only while the range
// exceeds the page (209), the position runs from 0 to range - page, and the
// content is shifted up by the position. The page only limits the position
// and sizes the thumb; the visible height is the client height.
//
// Five lines: range 5 x 127 - 44 = 591, position at most 591 - 209 = 382.
//
// The view follows the keyboard: when a control inside takes the focus, the
// position moves, within those limits, just far enough to show it. With four
// lines the view stands at 255 after the last "+", so line 1 (top 10) is out
// of sight until Tab reaches its selector; the position then becomes 10.

#include <QWidget>

class QScrollBar;

namespace kwaro::ui {

class ScrollingClientArea : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Page = 209;
    static constexpr int Step = 48;

    explicit ScrollingClientArea(QWidget *parent = nullptr);

    // The widget the controls and line panels are placed in.
    QWidget *content() const { return content_; }
    QScrollBar *scrollBar() const { return scrollBar_; }

    int range() const { return range_; }
    void setRange(int range);
    int position() const;
    void setPosition(int position);  // limited to 0 .. range - page
    bool scrollBarShown() const;
    // Scrolls as little as shows `control`, a widget inside the content; the
    // whole of the part of the window that holds it (a line's panel, a group
    // box) where that fits into the visible height.
    void bringIntoView(const QWidget *control);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateGeometry();

    QWidget *content_;
    QScrollBar *scrollBar_;
    int range_ = 0;
};

}  // namespace kwaro::ui
