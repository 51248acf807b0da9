#include "ui/ErrorReport.h"

#include <QMessageBox>

namespace kwaro::ui {

void ShowMessage(QWidget *window, MessageKind kind, const QString &message)
{
    auto *box = window->findChild<QMessageBox *>(QLatin1String(ErrorReportName), Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok, window);
        box->setObjectName(QLatin1String(ErrorReportName));
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    const bool error = kind == MessageKind::Error;
    box->setIcon(error ? QMessageBox::Warning : QMessageBox::Information);
    box->setWindowTitle(error ? QStringLiteral("Błąd") : QStringLiteral("Informacja"));
    box->setText(message);
    box->show();
    box->raise();
}

}  // namespace kwaro::ui
