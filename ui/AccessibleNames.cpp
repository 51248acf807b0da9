#include "ui/AccessibleNames.h"

#include "ui/QtText.h"

#include <QWidget>

namespace kwaro::ui {
namespace {

void Apply(QWidget *control, const ControlTexts &texts)
{
    const QString name = ToQString(texts.name);
    const QString description = ToQString(texts.description);
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    if (texts.toolTip == ToolTip::Name)
        control->setToolTip(name);
    else if (texts.toolTip == ToolTip::Description)
        control->setToolTip(description);
}

}  // namespace

void DescribeControl(QWidget *control, WindowControl which) { Apply(control, TextsOf(which)); }

void DescribeControl(QWidget *control, LineControl which, int lineNumber)
{
    Apply(control, TextsOf(which, lineNumber));
}

}  // namespace kwaro::ui
