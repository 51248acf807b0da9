#include "ui/ProductListModel.h"

#include "catalogue/Catalogue.h"
#include "ui/QtText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringListModel>

namespace kwaro::ui {

QAbstractItemModel *SharedProductListModel()
{
    // Owned by the application, so it goes with it; made anew should a later
    // application need it again.
    static QPointer<QStringListModel> model;
    if (!model) {
        QStringList texts;
        for (const Product &product : Products())
            texts.append(ToQString(product.selectorText));
        model = new QStringListModel(texts, QCoreApplication::instance());
    }
    return model;
}

}  // namespace kwaro::ui
