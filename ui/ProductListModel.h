#pragma once
// The product selectors' list of the 33 selector texts, made once and shared
// by every order line: a thousand lines hold one list, not a thousand copies.

class QAbstractItemModel;

namespace kwaro::ui {

QAbstractItemModel *SharedProductListModel();

}  // namespace kwaro::ui
