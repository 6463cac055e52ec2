/*
 * Loads a pictures folder into the table and keeps the folder history, the settings, the bulk
 * actions and the folder summary in step with it. loadDirectory asks before discarding unsaved
 * edits, and raises ignoreHistoryChange while it moves the history combo itself so
 * historyTextChanged does not start a second load. The summary is recounted from every row after a
 * load and updated per record after cell edits. openPath loads a path's folder and then selects
 * its image.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "foldersummary.h"
#include "imagemetadata.h"
#include "opentarget.h"
#include "picturesfolder.h"
#include "recordloader.h"
#include "settingskeys.h"

#include <QFileDialog>
#include <QSettings>

void SkinmarkTextEditor::loadDirectory(QString dir)
{
    if (!dir.isEmpty()) {
        // While raised, combo changes made below do not reach loadDirectory again through
        // historyTextChanged.
        ignoreHistoryChange = true;

        if (ui->itemsTable->isModified()) {
            // Show the folder that is still loaded while the question is asked.
            ui->historyCombo->setCurrentIndex(ui->historyCombo->findText(currentDir));
            // On refusal the combo stays on the loaded folder, and the flag is lowered before
            // returning.
            if (!askToDiscardEdits()) {
                ignoreHistoryChange = false;
                return;
            }
            ui->historyCombo->setCurrentIndex(ui->historyCombo->findText(dir));
        }

        currentDir = dir;
        addToHistory(dir);
        QSettings().setValue(SettingsKeys::currentDir, currentDir);
        ui->itemsTable->clearRecords();

        const PicturesFolder folder(dir, nameFilters);
        ui->itemsTable->addRecords(RecordLoader::load(folder.images()));
        // Only a load measures this count; countFolderSummary keeps it across its reset.
        folderSummary.textFilesWithoutImage = folder.textFilesWithoutImage().size();

        // A freshly loaded folder has no edits to save.
        ui->saveAction->setEnabled(false);
        ui->saveButton->setEnabled(false);
    }
    // Also reached with an empty path, as from a cancelled dialog, so the actions and summary are
    // still refreshed.
    ignoreHistoryChange = false;
    updateBulkActions();
    countFolderSummary();
}

bool SkinmarkTextEditor::askToDiscardEdits()
{
    return confirmAndStore(tr("There are unsaved changes pending. Are you sure you want to load "
                              "the directory and discard these changes?"),
                           &dontConfirmLoadDirectory, SettingsKeys::dontConfirmLoadDirectory);
}

void SkinmarkTextEditor::updateBulkActions()
{
    const bool hasRows = ui->itemsTable->rowCount() > 0;
    ui->createDefaultFilesAction->setEnabled(hasRows);
    ui->createMissingFilesAction->setEnabled(hasRows);
    ui->deleteFilesAction->setEnabled(hasRows);
}

void SkinmarkTextEditor::countFolderSummary()
{
    const int textFilesWithoutImage = folderSummary.textFilesWithoutImage;
    // The summary starts from zero each time, so rows counted earlier are never counted twice.
    folderSummary = FolderSummary();
    folderSummary.loaded = !currentDir.isEmpty();
    folderSummary.textFilesWithoutImage = textFilesWithoutImage;
    if (folderSummary.loaded)
        folderSummary.folderProblem = PicturesFolder::problem(currentDir);
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row)
        folderSummary.add(*ui->itemsTable->recordAt(row));
    ui->folderSummaryLabel->setText(folderSummary.text());
    // The hint shows only while no folder is loaded.
    ui->itemsTable->setPlaceholderText(
            folderSummary.loaded ? QString()
                                 : tr("Choose a pictures folder with Browse... or drop one here"));
}

void SkinmarkTextEditor::updateFolderSummary(const QVector<CellChange> &cells)
{
    // Only the edited records are recounted, not the whole table.
    for (const CellChange &cell : cells)
        folderSummary.update(*cell.record);
    ui->folderSummaryLabel->setText(folderSummary.text());
}

void SkinmarkTextEditor::addToHistory(QString dir)
{
    // Reopening a listed folder moves it to the top instead of adding a duplicate.
    const int existing = ui->historyCombo->findText(dir);
    if (existing >= 0)
        ui->historyCombo->removeItem(existing);
    // The combo's maxCount drops the oldest entry when an eleventh arrives at the top.
    ui->historyCombo->insertItem(0, dir);
    ui->historyCombo->setCurrentIndex(0);

    // Stored in combo order, newest first.
    QStringList history;
    for (int i = 0; i < ui->historyCombo->count(); ++i)
        history.append(ui->historyCombo->itemText(i));
    QSettings().setValue(SettingsKeys::dirHistory, history);
}

void SkinmarkTextEditor::browseDirectory()
{
    // A cancelled dialog gives an empty path, which loads nothing.
    loadDirectory(QFileDialog::getExistingDirectory(this, tr("Select Kontakt Pictures Directory"),
                                                    QString(), QFileDialog::ShowDirsOnly));
}

void SkinmarkTextEditor::historyTextChanged(const QString &text)
{
    // updateRefresh runs even when no load happens, so the refresh controls follow any combo text.
    if (text != currentDir && !ignoreHistoryChange)
        loadDirectory(text);
    updateRefresh();
}

void SkinmarkTextEditor::updateRefresh()
{
    const bool enabled = !ui->historyCombo->currentText().isEmpty();
    ui->refreshButton->setEnabled(enabled);
    ui->refreshAction->setEnabled(enabled);
}

void SkinmarkTextEditor::openPath(const QString &path)
{
    const OpenTarget target = OpenTarget::fromPath(path);
    if (!target.isValid())
        return;
    loadDirectory(target.folder());
    // A load refused at its question leaves another folder loaded.
    if (currentDir == target.folder() && !target.imageName().isEmpty())
        selectImage(target.imageName());
}

void SkinmarkTextEditor::selectImage(const QString &fileName)
{
    for (int row = 0; row < ui->itemsTable->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = ui->itemsTable->recordAt(row);
        // Only the first row with that file name is selected; no match leaves the selection as it
        // was.
        if (record && record->imageFileInfo().fileName() == fileName) {
            ui->itemsTable->selectRow(row);
            ui->itemsTable->scrollTo(ui->itemsTable->model()->index(row, 0));
            return;
        }
    }
}

void SkinmarkTextEditor::refreshDirectory()
{
    // Reloads the same folder, asking first when there are unsaved edits.
    loadDirectory(currentDir);
}

void SkinmarkTextEditor::setAutoLoad(bool checked)
{
    QSettings().setValue(SettingsKeys::autoLoadDirectory, checked);
}
