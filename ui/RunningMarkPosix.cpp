// On Linux the package manager replaces the files of a running program
// without harm: nothing to mark.

#include "ui/RunningMark.h"

namespace kwaro::ui {

void MarkProgramRunning() {}

}  // namespace kwaro::ui
