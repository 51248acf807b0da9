#include "ui/CheckBoxGroup.h"

#include "ui/DesignGeometry.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

namespace kwaro::ui {

namespace {

constexpr int ItemMargin = 6;
// Never narrower than this share of the normal width, so it stays readable.
constexpr int NarrowestStretch = 70;

// An item text wider than its row is drawn narrower until it fits: the
// groups keep their designed width, and "100-240VAC,150-320VDC)" (144 px in
// the designed font, 124 px of room) is still shown whole.
void FitTextToWidth(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
                          box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    const int room = box->width() - indicator - 1;
    QFont font = box->parentWidget()->font();
    const int natural = QFontMetrics(font).horizontalAdvance(box->text());
    if (natural > room && natural > 0) {
        int stretch = std::max(NarrowestStretch, room * 100 / natural);
        font.setStretch(stretch);
        while (stretch > NarrowestStretch && QFontMetrics(font).horizontalAdvance(box->text()) > room)
            font.setStretch(--stretch);
    }
    box->setFont(font);
}

}  // namespace

CheckBoxGroup::CheckBoxGroup(QWidget *parent) : QGroupBox(parent) {}

void CheckBoxGroup::setCaption(const QString &caption)
{
    setTitle(caption);
    setAccessibleName(caption);
}

void CheckBoxGroup::addItem(const QString &text)
{
    auto *box = new QCheckBox(text, this);
    const int position = count();
    connect(box, &QCheckBox::clicked, this, [this, position] { emit itemClicked(position); });
    items_.append(box);
    layoutItems();
    box->show();
}

void CheckBoxGroup::clearItems()
{
    // Deleted at once: a removed item must not linger among the children.
    qDeleteAll(items_);
    items_.clear();
}

bool CheckBoxGroup::isChecked(int position) const { return items_.at(position)->isChecked(); }
void CheckBoxGroup::setChecked(int position, bool checked) { items_.at(position)->setChecked(checked); }
bool CheckBoxGroup::isItemEnabled(int position) const { return items_.at(position)->isEnabled(); }
void CheckBoxGroup::setItemEnabled(int position, bool enabled) { items_.at(position)->setEnabled(enabled); }

void CheckBoxGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    layoutItems();
}

void CheckBoxGroup::layoutItems()
{
    if (items_.isEmpty())
        return;
    const int left = GroupBoxClientLeft + ItemMargin;
    const int top = GroupBoxClientTop + ItemMargin;
    const int width = this->width() - GroupBoxClientLeft - GroupBoxClientRight - 2 * ItemMargin;
    const int height = this->height() - GroupBoxClientTop - GroupBoxClientBottom - 2 * ItemMargin;
    const int rows = count();
    for (int row = 0; row < rows; ++row) {
        // Row edges from the running share keep every pixel of the height in use.
        const int rowTop = top + height * row / rows;
        const int rowBottom = top + height * (row + 1) / rows;
        items_[row]->setGeometry(left, rowTop, width, rowBottom - rowTop);
        FitTextToWidth(items_[row]);
    }
}

}  // namespace kwaro::ui
