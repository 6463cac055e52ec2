#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "app/settingskeys.h"
#include "dialogs/messageboxes.h"
#include "model/imagemetadata.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

namespace {

const char *const writeProblem = QT_TRANSLATE_NOOP(
        "SkinmarkTextEditor", "There was a problem writing to one or more text files.");

} // namespace

void SkinmarkTextEditor::saveChanges()
{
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

    QStringList failed;
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = ui->itemsTable->recordAt(row);
        if (!record->writeTextFile())
            failed.append(record->textFileInfo().absoluteFilePath());
    }
    if (!failed.isEmpty()) {
        // Rebuilding from disk would throw away the edits of exactly the files that failed:
        // keep every row as it is, so the user can mend the cause and save again.
        // The files that were written now hold these edits: no undo step matches the disk any
        // more, so undoing must not make the table look saved.
        ui->itemsTable->undoStack()->resetClean();
        QMessageBox::warning(this, QString(), MessageBoxes::failureText(tr(writeProblem), failed),
                             QMessageBox::Ok);
        return;
    }
    reloadAndReport(tr("Text files have been saved."), tr(writeProblem), failed);
}

void SkinmarkTextEditor::setAllToDefaults()
{
    if (!confirmAndStore(tr("This will reset all image properties to their default values and "
                            "update the accompanying text files. Are you sure you want to "
                            "continue?"),
                         &dontConfirmSetAllDefault, SettingsKeys::dontConfirmSetAllDefault))
        return;

    QStringList failed;
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = ui->itemsTable->recordAt(row);
        record->setToDefaults(defaults);
        if (!record->writeTextFile())
            failed.append(record->textFileInfo().absoluteFilePath());
    }
    reloadAndReport(tr("All image properties have been set to their default values."),
                    tr(writeProblem), failed);
}

void SkinmarkTextEditor::removeTextFiles()
{
    if (!confirmAndStore(tr("This will delete all accompanying text files. Continue?"),
                         &dontConfirmRemoveTextFiles, SettingsKeys::dontConfirmRemoveTextFiles))
        return;

    QStringList failed;
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row) {
        const QString path = ui->itemsTable->recordAt(row)->textFileInfo().absoluteFilePath();
        if (QFile::exists(path) && !QFile::remove(path))
            failed.append(path);
    }
    reloadAndReport(tr("All accompanying text files have been deleted."),
                    tr("There was a problem removing one or more text files."), failed);
}

void SkinmarkTextEditor::createMissingTextFiles()
{
    // Rebuilding the table afterwards drops unsaved edits, so ask as a load does.
    if (ui->itemsTable->isModified() && !askToDiscardEdits())
        return;
    if (!confirmAndStore(tr("This will write the default values into a new text file for every "
                            "image that has none. Existing text files stay as they are. Continue?"),
                         &dontConfirmCreateMissing, SettingsKeys::dontConfirmCreateMissing))
        return;

    int created = 0;
    QStringList failed;
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = ui->itemsTable->recordAt(row);
        if (QFileInfo(record->textFileInfo().absoluteFilePath()).isFile())
            continue;
        record->setToDefaults(defaults);
        if (record->writeTextFile())
            ++created;
        else
            failed.append(record->textFileInfo().absoluteFilePath());
    }
    const QString report =
            created == 1 ? tr("Created 1 text file.") : tr("Created %1 text files.").arg(created);
    reloadAndReport(report, report + QLatin1Char(' ') + tr(writeProblem), failed);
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
