#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "app/settingskeys.h"
#include "dialogs/changedfilesquestion.h"
#include "dialogs/messageboxes.h"
#include "model/imagemetadata.h"
#include "model/picturesfolder.h"
#include "model/saveplan.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

namespace {

const char *const writeProblem = QT_TRANSLATE_NOOP(
        "SkinmarkTextEditor", "There was a problem writing to one or more text files.");

using Records = QList<QSharedPointer<ImageMetadata>>;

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
    return QDir::toNativeSeparators(record.textFileInfo().absoluteFilePath());
}

// A failed file as the warnings list it: its path and why.
QString failureLine(const ImageMetadata &record, const QString &reason)
{
    return reason.isEmpty() ? shownPath(record)
                            : QStringLiteral("%1: %2").arg(shownPath(record), reason);
}

QStringList writeAll(const Records &records)
{
    QStringList failed;
    for (const QSharedPointer<ImageMetadata> &record : records) {
        QString reason;
        if (!record->writeTextFile(&reason))
            failed.append(failureLine(*record, reason));
    }
    return failed;
}

QString leftAloneSentence(int leftAlone)
{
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

void SkinmarkTextEditor::saveChanges()
{
    if (!folderStillThere())
        return;
    if (!ui->itemsTable->allCellsValid()) {
        QMessageBox::warning(this, QString(),
                             tr("One or more properties are invalid. Please correct the error(s) "
                                "before saving."),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    if (!confirmAndStore(tr("This will write the current image properties to their "
                            "corresponding text files. Are you sure you want to continue?"),
                         &dontConfirmSaveChanges, SettingsKeys::dontConfirmSaveChanges))
        return;

    SavePlan plan(recordsOf(*ui->itemsTable));
    if (!plan.conflicts().isEmpty()) {
        QStringList changed;
        for (const QSharedPointer<ImageMetadata> &record : plan.conflicts())
            changed.append(shownPath(*record));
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

    const QStringList failed = writeAll(plan.toWrite());
    const QString leftAlone = leftAloneSentence(plan.leftAlone());
    if (!failed.isEmpty()) {
        // Rebuilding from disk would throw away the edits of exactly the files that failed:
        // keep every row as it is, so the user can mend the cause and save again.
        // The files that were written now hold these edits: no undo step matches the disk any
        // more, so undoing must not make the table look saved.
        ui->itemsTable->undoStack()->resetClean();
        QMessageBox::warning(this, QString(),
                             MessageBoxes::failureText(tr(writeProblem) + leftAlone, failed),
                             QMessageBox::Ok);
        return;
    }
    reloadAndReport(tr("Text files have been saved.") + leftAlone, tr(writeProblem), failed);
}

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
    for (const QSharedPointer<ImageMetadata> &record : records)
        record->setToDefaults(defaults);
    reloadAndReport(tr("All image properties have been set to their default values."),
                    tr(writeProblem), writeAll(records));
}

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

    QStringList failed;
    const Records records = recordsOf(*ui->itemsTable);
    for (const QSharedPointer<ImageMetadata> &record : records) {
        QString reason;
        if (!record->removeTextFile(&reason))
            failed.append(failureLine(*record, reason));
    }
    reloadAndReport(tr("All accompanying text files have been deleted."),
                    tr("There was a problem removing one or more text files."), failed);
}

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

    int created = 0;
    QStringList failed;
    const Records records = recordsOf(*ui->itemsTable);
    for (const QSharedPointer<ImageMetadata> &record : records) {
        QString reason;
        switch (record->createMissingTextFile(defaults, &reason)) {
        case ImageMetadata::Created:
            ++created;
            break;
        case ImageMetadata::NotCreated:
            failed.append(failureLine(*record, reason));
            break;
        case ImageMetadata::AlreadyThere:
            break;
        }
    }
    const QString report =
            created == 1 ? tr("Created 1 text file.") : tr("Created %1 text files.").arg(created);
    reloadAndReport(report, report + QLatin1Char(' ') + tr(writeProblem), failed);
}

bool SkinmarkTextEditor::folderStillThere()
{
    const QString problem = PicturesFolder::problem(currentDir);
    if (problem.isEmpty())
        return true;
    // Nothing is written: the table and its edits stay, to be saved once the folder is back.
    QMessageBox::warning(this, QString(), problem, QMessageBox::Ok);
    folderSummary.folderProblem = problem;
    ui->folderSummaryLabel->setText(folderSummary.text());
    return false;
}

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
