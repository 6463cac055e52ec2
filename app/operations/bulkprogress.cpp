#include "bulkprogress.h"

#include <QProgressDialog>
#include <QWidget>

BulkProgress::BulkProgress(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("bulkProgress"));
}

void BulkProgress::run(const QString &label, const std::function<void(const Step &)> &work)
{
    QProgressDialog dialog(label, tr("Cancel"), 0, 1, m_window);
    dialog.setObjectName(QStringLiteral("progressDialog"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(m_minimumDurationMs);
    // Syncing and renaming follow the last file: the dialog stays until the work returns.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setValue(0);
    // A modal progress dialog handles the events of its window, Cancel among them, in setValue().
    work([&dialog](int done, int steps) {
        dialog.setMaximum(steps);
        dialog.setValue(done);
        return !dialog.wasCanceled();
    });
}
