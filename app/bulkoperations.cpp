/*
 * Runs the editor window's bulk actions on the text files beside the pictures: saving the table's
 * values, writing the defaults into every file, deleting the files, and creating the missing ones.
 * Each action first checks that the folder is still there, then asks its question, whose "don't
 * ask again" answer is kept in a member and a settings key. It then builds a TextFileBatch from
 * the table's records, runs it under bulkProgress, and turns the batch's outcomes into a report
 * through the helpers in the anonymous namespace. Most actions then rebuild the table from disk in
 * reloadAndReport. Saving does the same only when every file was written; otherwise it keeps the
 * rows as they are.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "bulkprogress.h"
#include "changedfilesquestion.h"
#include "imagemetadata.h"
#include "messageboxes.h"
#include "picturesfolder.h"
#include "saveplan.h"
#include "settingskeys.h"
#include "textfilebatch.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

namespace {

// Only marked for translation under the SkinmarkTextEditor context here; each use passes it
// through tr(), which translates it. Saving, setting defaults and creating missing files share
// this sentence.
const char *const writeProblem = QT_TRANSLATE_NOOP(
        "SkinmarkTextEditor", "There was a problem writing to one or more text files.");

using Records = QList<QSharedPointer<ImageMetadata>>;

// Copies the shared pointers in row order, so the records stay shared with the table and a change
// made through them, as setAllToDefaults makes, shows in its rows.
Records recordsOf(const PropTable &table)
{
    Records records;
    records.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
        records.append(table.recordAt(row));
    return records;
}

QString shownPath(const ImageMetadata &record)
{
    // The text file's absolute path with the platform's own separators, for example backslashes on
    // Windows.
    return QDir::toNativeSeparators(record.textFileInfo().absoluteFilePath());
}

// A failed file as the warnings list it: its path and why.
QString failureLine(const ImageMetadata &record, const QString &reason)
{
    // With reason "Permission denied" this reads "C:\pics\a.txt: Permission denied"; an empty
    // reason leaves the path alone.
    return reason.isEmpty() ? shownPath(record)
                            : QStringLiteral("%1: %2").arg(shownPath(record), reason);
}

// The files of the batch that failed, each with its reason.
QStringList failuresOf(const TextFileBatch &batch)
{
    QStringList failed;
    for (int index = 0; index < batch.size(); ++index) {
        // Only Failed outcomes are listed; files the batch never reached because it was stopped
        // are left out.
        if (batch.outcome(index) == TextFileBatch::Failed)
            failed.append(failureLine(*batch.records().at(index), batch.failure(index)));
    }
    return failed;
}

// Where the user stopped the batch, after a sentence, or nothing when it ran to its end.
QString stoppedSentence(const TextFileBatch &batch)
{
    // The leading space lets it follow another sentence directly; stopped after 3 of 10 files it
    // reads " Stopped after 3 of 10 text files."
    if (!batch.stopped())
        return QString();
    return QLatin1Char(' ')
            + SkinmarkTextEditor::tr("Stopped after %1 of %2 text files.")
                      .arg(batch.done())
                      .arg(batch.size());
}

// The report of a batch that ran to its end, or where the user stopped it.
QString doneSentence(const TextFileBatch &batch, const QString &whenAllDone)
{
    // Here the stopped sentence stands first, so its leading space is trimmed away.
    return batch.stopped() ? stoppedSentence(batch).trimmed() : whenAllDone;
}

QString leftAloneSentence(int leftAlone)
{
    // Zero gives an empty string, so appending it adds nothing to a report.
    if (leftAlone == 0)
        return QString();
    return QLatin1Char(' ')
            + (leftAlone == 1 ? SkinmarkTextEditor::tr(
                       "1 text file that changed on disk was left as it is.")
                              : SkinmarkTextEditor::tr("%1 text files that changed on disk were "
                                                       "left as they are.")
                                        .arg(leftAlone));
}

} // namespace

// The steps run in a fixed order: folder, valid cells, confirmation, changed-files question,
// writing, report. Every early return happens before any file is written.
void SkinmarkTextEditor::saveChanges()
{
    if (!folderStillThere())
        return;
    // Invalid cells would be written as they are, so saving stops here until they are corrected.
    if (!ui->itemsTable->allCellsValid()) {
        QMessageBox::warning(this, QString(),
                             tr("One or more properties are invalid. Please correct the error(s) "
                                "before saving."),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    // Returns when the user declines; a "don't ask again" answer is stored in the member and under
    // the settings key.
    if (!confirmAndStore(tr("This will write the current image properties to their "
                            "corresponding text files. Are you sure you want to continue?"),
                         &dontConfirmSaveChanges, SettingsKeys::dontConfirmSaveChanges))
        return;

    // The records the plan calls conflicts are listed to the user by path in the changed-files
    // question.
    SavePlan plan(recordsOf(*ui->itemsTable));
    if (!plan.conflicts().isEmpty()) {
        QStringList changed;
        for (const QSharedPointer<ImageMetadata> &record : plan.conflicts())
            changed.append(shownPath(*record));
        // Overwrite writes the listed files too, Skip leaves them out and counts them in
        // leftAlone(), and Cancel ends the save before anything is written.
        switch (ChangedFilesQuestion::ask(changed, this)) {
        case ChangedFilesQuestion::Overwrite:
            plan.overwriteConflicts();
            break;
        case ChangedFilesQuestion::Skip:
            plan.skipConflicts();
            break;
        case ChangedFilesQuestion::Cancel:
            return;
        }
    }

    // Only the records the plan says to write are in the batch.
    TextFileBatch batch(plan.toWrite());
    bulkProgress->run(tr("Saving text files..."),
                      [&batch](const BulkProgress::Step &step) { batch.write(step); });
    const QStringList failed = failuresOf(batch);
    const QString leftAlone = leftAloneSentence(plan.leftAlone());
    // Only a complete run rebuilds the table from disk, which also clears the modified state.
    if (failed.isEmpty() && !batch.stopped()) {
        reloadAndReport(tr("Text files have been saved.") + leftAlone, QString(), failed);
        return;
    }
    // Rebuilding from disk would throw away the edits of exactly the files that failed or were
    // not reached: keep every row as it is, so the user can mend the cause and save again.
    // The files that were written now hold these edits: no undo step matches the disk any more,
    // so undoing must not make the table look saved.
    ui->itemsTable->undoStack()->resetClean();
    // Here nothing failed, so the batch was stopped, and doneSentence gives the "Stopped after"
    // sentence alone.
    if (failed.isEmpty())
        QMessageBox::information(this, QString(), doneSentence(batch, QString()) + leftAlone,
                                 QMessageBox::Ok);
    else
        QMessageBox::warning(this, QString(),
                             MessageBoxes::failureText(
                                     tr(writeProblem) + stoppedSentence(batch) + leftAlone, failed),
                             QMessageBox::Ok);
}

// The defaults are set on the records in memory, then written, and the table is then rebuilt from
// what is on disk.
void SkinmarkTextEditor::setAllToDefaults()
{
    if (!folderStillThere())
        return;
    if (!confirmAndStore(tr("This will reset all image properties to their default values and "
                            "update the accompanying text files. Are you sure you want to "
                            "continue?"),
                         &dontConfirmSetAllDefault, SettingsKeys::dontConfirmSetAllDefault))
        return;

    const Records records = recordsOf(*ui->itemsTable);
    // The records are the table's own, so each row's values change before any file is written.
    for (const QSharedPointer<ImageMetadata> &record : records)
        record->setToDefaults(defaults);
    TextFileBatch batch(records);
    bulkProgress->run(tr("Writing the default values..."),
                      [&batch](const BulkProgress::Step &step) { batch.write(step); });
    // Writing is judged by failures alone: a stopped run with no failure reports the stopped
    // sentence through the information box.
    reloadAndReport(doneSentence(batch,
                                 tr("All image properties have been set to their default "
                                    "values.")),
                    tr(writeProblem) + stoppedSentence(batch), failuresOf(batch));
}

// Deletes the text file of every row, then rebuilds the table from disk.
void SkinmarkTextEditor::removeTextFiles()
{
    if (!folderStillThere())
        return;
    // Rebuilding the table afterwards drops unsaved edits, so ask as a load does.
    if (ui->itemsTable->isModified() && !askToDiscardEdits())
        return;
    if (!confirmAndStore(tr("This will delete all accompanying text files. Continue?"),
                         &dontConfirmRemoveTextFiles, SettingsKeys::dontConfirmRemoveTextFiles))
        return;

    // The batch takes every row, whether or not its text file exists.
    TextFileBatch batch(recordsOf(*ui->itemsTable));
    bulkProgress->run(tr("Removing text files..."),
                      [&batch](const BulkProgress::Step &step) { batch.remove(step); });
    reloadAndReport(doneSentence(batch, tr("All accompanying text files have been deleted.")),
                    tr("There was a problem removing one or more text files.")
                            + stoppedSentence(batch),
                    failuresOf(batch));
}

// Writes the defaults into a new text file for each image that has none and leaves existing files
// untouched, then rebuilds the table.
void SkinmarkTextEditor::createMissingTextFiles()
{
    if (!folderStillThere())
        return;
    // Rebuilding the table afterwards drops unsaved edits, so ask as a load does.
    if (ui->itemsTable->isModified() && !askToDiscardEdits())
        return;
    if (!confirmAndStore(tr("This will write the default values into a new text file for every "
                            "image that has none. Existing text files stay as they are. Continue?"),
                         &dontConfirmCreateMissing, SettingsKeys::dontConfirmCreateMissing))
        return;

    TextFileBatch batch(recordsOf(*ui->itemsTable));
    bulkProgress->run(tr("Creating text files..."), [&batch, this](const BulkProgress::Step &step) {
        // The defaults are read through the captured this while the batch runs.
        batch.createMissing(defaults, step);
    });
    // Files that were created count as Changed; with 3 created the report reads "Created 3 text
    // files."
    const int created = batch.count(TextFileBatch::Changed);
    const QString report =
            (created == 1 ? tr("Created 1 text file.") : tr("Created %1 text files.").arg(created))
            + stoppedSentence(batch);
    // On failure the count comes first, followed by the write problem sentence; for example
    // "Created 2 text files. There was a problem writing to one or more text files."
    reloadAndReport(report, report + QLatin1Char(' ') + tr(writeProblem), failuresOf(batch));
}

bool SkinmarkTextEditor::folderStillThere()
{
    // An empty problem means the folder can still be used.
    const QString problem = PicturesFolder::problem(currentDir);
    if (problem.isEmpty())
        return true;
    // Nothing is written: the table and its edits stay, to be saved once the folder is back.
    QMessageBox::warning(this, QString(), problem, QMessageBox::Ok);
    // The folder summary label shows the same problem after the box is closed.
    folderSummary.folderProblem = problem;
    ui->folderSummaryLabel->setText(folderSummary.text());
    return false;
}

// Empties the table, loads currentDir again, and only then opens the report, so the rows under the
// box already come from disk.
void SkinmarkTextEditor::reloadAndReport(const QString &successText, const QString &failureSentence,
                                         const QStringList &failedFiles)
{
    ui->itemsTable->clearRecords();
    loadDirectory(currentDir);
    if (failedFiles.isEmpty())
        QMessageBox::information(this, QString(), successText, QMessageBox::Ok);
    else
        QMessageBox::warning(this, QString(),
                             MessageBoxes::failureText(failureSentence, failedFiles),
                             QMessageBox::Ok);
}
