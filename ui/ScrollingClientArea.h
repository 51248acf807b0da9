#pragma once
// The main window's client area. It scrolls vertically by a range the window
// sets, not by the size of its content: the bar shows only while the range
// exceeds the page (209), the position runs from 0 to range - page, and the
// content is shifted up by the position. The page only limits the position
// and sizes the thumb; the visible height is the client height.
//
// Five lines: range 5 x 127 - 44 = 591, position at most 591 - 209 = 382.
//
// Across, the content is as wide as the window was designed (900). Where
// the screen leaves the window less, the area scrolls sideways by what is
// missing: the horizontal bar shows only then, along the bottom, and the
// content keeps its layout, merely shifted left. The vertical bar stands
// over the content's right edge at any width, as in the design; the
// horizontal one covers the bottom of the view.
//
// Where the view is lower than the design allowed for (less than 351
// pixels: a small screen's window, less the horizontal bar), the lowest
// position goes as far as shows the controls below the lines whole.
//
// The view follows the keyboard: when a control inside takes the focus, the
// position moves, within those limits, just far enough to show it, in both
// directions. With four lines the view stands at 255 after the last "+", so
// line 1 (top 10) is out of sight until Tab reaches its selector; the
// position then becomes 10.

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
    QScrollBar *horizontalScrollBar() const { return horizontalBar_; }

    int range() const { return range_; }
    void setRange(int range);
    int position() const;
    // Limited to 0 .. range - page, or lower in a low view (above).
    void setPosition(int position);
    bool scrollBarShown() const;

    // The content's width: the client width the window was designed for.
    int designedWidth() const { return designedWidth_; }
    void setDesignedWidth(int width);
    int horizontalPosition() const;
    void setHorizontalPosition(int position);  // limited to 0 .. designed width - width
    bool horizontalScrollBarShown() const;

    // Scrolls as little as shows `control`, a widget inside the content.
    // Up and down, the whole of the part of the window that holds it (a
    // line's panel, a group box) where that fits into the visible height;
    // across, the widest of the boxes around it that fits into the visible
    // width ("Cena netto" with its field), else the control alone.
    void bringIntoView(const QWidget *control);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void updateGeometry();
    // The part of the content in view, in the content's coordinates: the
    // area less the horizontal bar where it shows.
    QRect visibleRect() const;
    void bringIntoViewAcross(const QWidget *control);

    QWidget *content_;
    QScrollBar *scrollBar_;
    QScrollBar *horizontalBar_;
    int range_ = 0;
    int designedWidth_ = 0;
};

}  // namespace kwaro::ui
