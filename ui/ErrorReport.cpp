#include "ui/ErrorReport.h"

#include <QMessageBox>

namespace kwaro::ui {

void ReportError(QWidget *window, const QString &message)
{
    auto *box = window->findChild<QMessageBox *>(QLatin1String(ErrorReportName), Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Błąd"), QString(), QMessageBox::Ok, window);
        box->setObjectName(QLatin1String(ErrorReportName));
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    box->setText(message);
    box->show();
    box->raise();
}

}  // namespace kwaro::ui
