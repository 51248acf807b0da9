#pragma once
// What a screen reader says for each control (catalogue/WindowTexts.h), and
// the tool tip of the controls whose caption is only a sign. The captions on
// screen stay as they are; only these texts are added.

#include "catalogue/WindowTexts.h"

class QWidget;

namespace kwaro::ui {

using kwaro::LineControl;
using kwaro::WindowControl;

void DescribeControl(QWidget *control, WindowControl which);
void DescribeControl(QWidget *control, LineControl which, int lineNumber);

}  // namespace kwaro::ui
