#pragma once
// A captioned group of check boxes whose items come and go at run time, laid
// out in one column: 6 pixels of margin all round, every item a row of the
// same height with its box and text centred in it, so a single item stands in
// the middle of the group.

#include <QGroupBox>
#include <QList>

class QCheckBox;

namespace kwaro::ui {

class CheckBoxGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit CheckBoxGroup(QWidget *parent = nullptr);

    // The caption on the frame, and the group's name for a screen reader,
    // which would otherwise take the caption of the box around it.
    void setCaption(const QString &caption);

    void addItem(const QString &text);
    void clearItems();
    int count() const { return static_cast<int>(items_.size()); }
    QCheckBox *item(int position) const { return items_.at(position); }

    bool isChecked(int position) const;
    void setChecked(int position, bool checked);
    bool isItemEnabled(int position) const;
    void setItemEnabled(int position, bool enabled);

signals:
    // A user click has flipped the item's tick.
    void itemClicked(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    QList<QCheckBox *> items_;
};

}  // namespace kwaro::ui
