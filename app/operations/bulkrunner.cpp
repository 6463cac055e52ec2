/*
 * Carries out one BulkOperation for the window, and run() picks one of two paths by its effect. A
 * writing operation passes, in order, the check that the folder is still there, its refusal, the
 * question about unsaved edits, its own question and its choice of records, before its batch runs
 * under progress. The table is then either rebuilt from disk or, for an operation that keeps rows,
 * left as it is, and a report ends the run. A table edit only asks, works out its changes under
 * progress and applies them as one undo step.
 */
#include "bulkrunner.h"

#include "settingskeys.h"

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

namespace {

// The files of the batch that failed, each as the warnings list it: its path and why.
QStringList failuresOf(const TextFileBatch &batch)
{
    // Only files whose outcome is Failed are listed; a failure with no reason shows its path
    // alone.
    QStringList failed;
    for (int index = 0; index < batch.size(); ++index) {
        if (batch.outcome(index) != TextFileBatch::Failed)
            continue;
        const QString path = BulkOperations::shownPath(*batch.records().at(index));
        const QString reason = batch.failure(index);
        failed.append(reason.isEmpty() ? path : QStringLiteral("%1: %2").arg(path, reason));
    }
    return failed;
}

} // namespace

BulkRunner::BulkRunner(PropTable *table, FolderSession *session, Confirmations *confirmations,
                       QWidget *window)
    : QObject(window)
    , m_table(table)
    , m_session(session)
    , m_confirmations(confirmations)
    , m_window(window)
    , m_progress(new BulkProgress(window))
{ }

bool BulkRunner::run(const BulkOperation &operation, Asking asking)
{
    if (operation.effect == BulkOperation::EditsTable)
        return editTable(operation);
    return writeThenReload(operation, asking);
}

BulkOperation::Records BulkRunner::recordsFor(const BulkOperation &operation) const
{
    // Selected rows are taken in the order selectedRows() gives them.
    if (!operation.selectedRowsOnly)
        return m_table->records();
    BulkOperation::Records records;
    for (int row : m_table->selectedRows())
        records.append(m_table->recordAt(row));
    return records;
}

bool BulkRunner::confirm(const BulkOperation &operation, const BulkOperation::Records &records)
{
    // An operation with no settings key has no question and goes on at once, as Set Selected to
    // Default Values does.
    if (operation.dontAskKey.isEmpty())
        return true;
    return m_confirmations->ask(
            operation.dontAskKey,
            operation.countedQuestion ? operation.countedQuestion(records) : operation.question,
            operation.noByDefault ? ConfirmDialog::NoByDefault : ConfirmDialog::YesByDefault);
}

bool BulkRunner::writeThenReload(const BulkOperation &operation, Asking asking)
{
    // A folder that is gone stops the operation before anything is asked.
    if (!m_session->stillThere())
        return false;
    const QString refusal = operation.refusal ? operation.refusal(*m_table) : QString();
    if (!refusal.isEmpty()) {
        QMessageBox::warning(m_window, QString(), refusal, QMessageBox::Ok);
        if (operation.pointAtRefusal)
            operation.pointAtRefusal(m_table);
        return false;
    }
    // Asked only while the table holds edits, under the folder-loading flag, so "Don't Ask Again"
    // given in either place covers both.
    if (!operation.discardQuestion.isEmpty() && m_table->isModified()
        && !m_confirmations->ask(SettingsKeys::dontConfirmLoadDirectory, operation.discardQuestion))
        return false;
    BulkOperation::Records records = recordsFor(operation);
    // AlreadyAnswered skips only this question; the refusal, the discard question and the choice
    // of records still apply.
    if (asking == AskFirst && !confirm(operation, records))
        return false;

    QString note;
    // choose may shrink the records and fill the note; returning false stops before any file is
    // touched.
    if (operation.choose && !operation.choose(&records, &note, m_window))
        return false;
    TextFileBatch batch(records);
    m_progress->run(operation.progressLabel, [&operation, &batch](const BulkProgress::Step &step) {
        operation.changeFiles(batch, step);
    });

    const QStringList failed = failuresOf(batch);
    // When Save fails on 2 of 5 files, the rows stay with their edits, so those two files can be
    // saved again.
    if (operation.keepsRowsOnFailure && (!failed.isEmpty() || batch.stopped())) {
        // The files that were written now hold these edits: no undo step matches the disk any
        // more, so undoing must not make the table look saved.
        m_table->forgetSavedState();
    } else {
        // Otherwise the table is cleared and the folder loaded again so that the rows show the
        // disk; this also follows a cancelled batch of an operation that does not keep rows.
        m_table->clearRecords();
        m_session->load(m_session->folder());
    }
    // A stopped batch without failures is still reported as information; its text says where it
    // stopped.
    if (failed.isEmpty())
        QMessageBox::information(m_window, QString(), operation.doneText(batch) + note,
                                 QMessageBox::Ok);
    else
        QMessageBox::warning(m_window, QString(),
                             MessageBoxes::failureText(operation.problemText(batch) + note, failed),
                             QMessageBox::Ok);
    // A stopped batch counts as unfinished even with no failed file.
    return failed.isEmpty() && !batch.stopped();
}

bool BulkRunner::editTable(const BulkOperation &operation)
{
    const BulkOperation::Records records = recordsFor(operation);
    if (!confirm(operation, records))
        return false;
    QVector<CellChange> changes;
    m_progress->run(operation.progressLabel,
                    [&operation, &records, &changes](const BulkProgress::Step &step) {
                        changes = operation.changeValues(records, step);
                    });
    // This also runs after Cancel, with whatever changeValues returned, and the method returns
    // true either way.
    TableEdits::apply(m_table, changes, operation.undoText);
    return true;
}
