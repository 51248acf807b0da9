/*
 * Sets a combo box up on the shared product list and describes it to assistive technology through
 * an interface of its own. The first selector made registers a factory with Qt; when Qt later asks
 * for a selector's interface, the factory builds one that reads its state from the live widget.
 */
#include "ui/ProductSelector.h"

#include "catalogue/Catalogue.h"
#include "ui/ProductListModel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace kwaro::ui {

namespace {

// A drop-down list named by its own name (see the header), with the
// chosen entry as its value, the open list as its one child, and the
// actions that open and close the list.
class ProductSelectorAccessible : public QAccessibleWidget
{
public:
    explicit ProductSelectorAccessible(QWidget *selector) : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    // Only the value is answered here; the name comes from the base class, which takes it from the
    // widget's accessible name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return selector()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return selector()->view() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && selector()->view() ? QAccessible::queryAccessibleInterface(selector()->view()) : nullptr;
    }
    // The inverse of child(): 0 for the list's view, -1 for anything else, null included.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == selector()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both names toggle: either one closes an open list and opens a closed one.
    void doAction(const QString &actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        if (selector()->view()->isVisible())
            selector()->hidePopup();
        else
            selector()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *selector() const { return static_cast<QComboBox *>(widget()); }
};

// Qt asks with the class name of the object, then of its base classes; nullptr leaves the object
// to other factories.
QAccessibleInterface *ProductSelectorInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(ProductSelector::staticMetaObject.className()) && object->isWidgetType())
        return new ProductSelectorAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace

ProductSelector::ProductSelector(QWidget *parent) : QComboBox(parent)
{
    // A local static, so the factory is installed once however many order lines are made.
    static const bool interfaceInstalled = [] {
        QAccessible::installFactory(&ProductSelectorInterface);
        return true;
    }();
    (void)interfaceInstalled;

    setModel(SharedProductListModel());
    // Must follow setModel, which by itself selects the first enabled entry.
    setCurrentIndex(NoProduct);  // a new line has no product yet
    setMaxVisibleItems(ProductCount);
}

}  // namespace kwaro::ui
