#pragma once
// The maker's colours: the mark, the logo's letters and the window's warning
// labels share one maroon.

#include <QColor>

namespace kwaro::brand {

inline const QColor Maroon(128, 0, 0);

}  // namespace kwaro::brand
