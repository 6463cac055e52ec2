/*
 * Runs a bulk operation that is described by a BulkOperation value instead of being written as its
 * own method. The run either writes files and then reloads, or changes table values as edits.
 * Writing checks the session's folder and any refusal, asks the questions and lets the operation
 * narrow its records. It then runs the batch under the progress dialog. Afterwards it either keeps
 * the rows or reloads the folder, and reports the failed files with their reasons.
 */
#include "bulkrunner.h"

#include "settingskeys.h"

#include "bulkoperation.h"
#include "bulkoperations.h"
#include "bulkprogress.h"
#include "confirmations.h"
#include "foldersession.h"
#include "imagemetadata.h"
#include "messageboxes.h"
#include "proptable.h"
#include "tableedits.h"
#include "textfilebatch.h"

#include <QMessageBox>
#include <QUndoStack>

namespace {

// The files of the batch that failed, each as the warnings list it: its path and why.
QStringList failuresOf(const TextFileBatch &batch)
{
    QStringList failed;
    for (int index = 0; index < batch.size(); ++index) {
        if (batch.outcome(index) != TextFileBatch::Failed)
            continue;
        const QString path = BulkOperations::shownPath(*batch.records().at(index));
        const QString reason = batch.failure(index);
        // With reason "Access denied" a line reads "path: Access denied"; an empty reason leaves
        // the path alone.
        failed.append(reason.isEmpty() ? path : QStringLiteral("%1: %2").arg(path, reason));
    }
    return failed;
}

} // namespace

// The runner takes the window as its QObject parent, so the window deletes it.
BulkRunner::BulkRunner(PropTable *table, FolderSession *session, Confirmations *confirmations,
                       QWidget *window)
    : QObject(window)
    , m_table(table)
    , m_session(session)
    , m_confirmations(confirmations)
    , m_window(window)
    , m_progress(new BulkProgress(window))
{ }

void BulkRunner::run(const BulkOperation &operation)
{
    // EditsTable operations only change cells, so they skip the folder checks and the reload.
    if (operation.effect == BulkOperation::EditsTable)
        editTable(operation);
    else
        writeThenReload(operation);
}

void BulkRunner::writeThenReload(const BulkOperation &operation)
{
    if (!m_session->stillThere())
        return;
    // An operation without a refusal function is never refused; an empty refusal text lets it go
    // on.
    const QString refusal = operation.refusal ? operation.refusal(*m_table) : QString();
    if (!refusal.isEmpty()) {
        QMessageBox::warning(m_window, QString(), refusal, QMessageBox::Ok);
        return;
    }
    // Asked only when the operation has such a question and the table has unsaved edits; it shares
    // the load-directory "don't ask again" key.
    if (!operation.discardQuestion.isEmpty() && m_table->isModified()
        && !m_confirmations->ask(SettingsKeys::dontConfirmLoadDirectory, operation.discardQuestion))
        return;
    if (!m_confirmations->ask(operation.dontAskKey, operation.question))
        return;

    BulkOperation::Records records = m_table->records();
    QString note;
    // choose may shrink the records and add a note; a false answer cancels before anything is
    // written.
    if (operation.choose && !operation.choose(&records, &note, m_window))
        return;
    TextFileBatch batch(records);
    m_progress->run(operation.progressLabel, [&operation, &batch](const BulkProgress::Step &step) {
        operation.changeFiles(batch, step);
    });

    const QStringList failed = failuresOf(batch);
    // Operations that keep their rows do so only after a failure or a stop; in every other case
    // the table is reloaded from disk.
    if (operation.keepsRowsOnFailure && (!failed.isEmpty() || batch.stopped())) {
        // The files that were written now hold these edits: no undo step matches the disk any
        // more, so undoing must not make the table look saved.
        m_table->undoStack()->resetClean();
    } else {
        m_table->clearRecords();
        m_session->load(m_session->folder());
    }
    if (failed.isEmpty())
        QMessageBox::information(m_window, QString(), operation.doneText(batch) + note,
                                 QMessageBox::Ok);
    else
        QMessageBox::warning(m_window, QString(),
                             MessageBoxes::failureText(operation.problemText(batch) + note, failed),
                             QMessageBox::Ok);
}

void BulkRunner::editTable(const BulkOperation &operation)
{
    if (!m_confirmations->ask(operation.dontAskKey, operation.question))
        return;
    QVector<CellChange> changes;
    m_progress->run(operation.progressLabel,
                    [this, &operation, &changes](const BulkProgress::Step &step) {
                        // The changes are only computed under the progress dialog; they are
                        // applied to the table afterwards, labelled with undoText.
                        changes = operation.changeValues(m_table->records(), step);
                    });
    TableEdits::apply(m_table, changes, operation.undoText);
}
