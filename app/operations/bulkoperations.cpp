/*
 * Builds the BulkOperation descriptions of Save and of the Tools menu, filling the fields that
 * BulkRunner reads with functions that capture what they need, such as the shared default values.
 * The helpers in the unnamed namespace make the report sentences, count the text files the
 * questions name, and plan which changed files Save writes. Remove is built by one helper for both
 * the every-row and the selected-row lists, which differ in the rows taken, the wording and the
 * settings key. Where an operation's work must pass results on to its report, they share them
 * through a captured shared pointer, as Create Missing does with its guesses.
 */
#include "bulkoperations.h"

#include "changedfilesquestion.h"
#include "defaultproperties.h"
#include "folderfile.h"
#include "frameguesses.h"
#include "imagemetadata.h"
#include "plural.h"
#include "proptable.h"
#include "saveblockers.h"
#include "saveplan.h"
#include "settingskeys.h"
#include "sharedtextfiles.h"
#include "textfilebatch.h"
#include "trash.h"

#include <QDir>
#include <QSet>

namespace {

// Shared by the reports of the writing operations; Create Missing puts it after its own sentence.
QString writeProblem()
{
    return BulkOperations::tr("There was a problem writing to one or more text files.");
}

// Where the user stopped the batch, after a sentence, or nothing when it ran to its end.
QString stoppedSentence(const TextFileBatch &batch)
{
    // The sentence starts with a space so it can follow another directly: with 7 of 20 files done
    // it reads " Stopped after 7 of 20 text files."
    if (!batch.stopped())
        return QString();
    return QLatin1Char(' ')
            + BulkOperations::tr("Stopped after %1 of %2 text files.")
                      .arg(batch.done())
                      .arg(batch.size());
}

// The report of a batch that ran to its end, or where the user stopped it.
QString doneSentence(const TextFileBatch &batch, const QString &whenAllDone)
{
    // Standing alone, the stopped sentence loses its leading space through trimmed().
    return batch.stopped() ? stoppedSentence(batch).trimmed() : whenAllDone;
}

QString leftAloneSentence(int leftAlone)
{
    // Nothing is added when no changed file was skipped.
    if (leftAlone == 0)
        return QString();
    return QLatin1Char(' ')
            + Plural::pick(
                    leftAlone,
                    BulkOperations::tr("%n text file that changed on disk was left as it is.",
                                       nullptr, leftAlone),
                    BulkOperations::tr("%n text files that changed on disk were left as "
                                       "they are.",
                                       nullptr, leftAlone));
}

// A file that another program changed since it was read is overwritten or left alone only as the
// user answers.
bool planSave(BulkOperation::Records *records, QString *note, QWidget *window)
{
    // The user sees the conflicting records by their shown paths; Cancel returns false, and the
    // runner then stops before any file is written.
    SavePlan plan(*records);
    if (!plan.conflicts().isEmpty()) {
        QStringList changed;
        for (const QSharedPointer<ImageMetadata> &record : plan.conflicts())
            changed.append(BulkOperations::shownPath(*record));
        switch (ChangedFilesQuestion::ask(changed, window)) {
        case ChangedFilesQuestion::Overwrite:
            plan.overwriteConflicts();
            break;
        case ChangedFilesQuestion::Skip:
            plan.skipConflicts();
            break;
        case ChangedFilesQuestion::Cancel:
            return false;
        }
    }
    // Images that share a text file agree on its values by now: it is written once.
    *records = SharedTextFiles::writtenOnce(plan.toWrite());
    *note = leftAloneSentence(plan.leftAlone());
    return true;
}

// What every operation names first: the action that runs it, its question and its progress.
BulkOperation operation(const QString &actionName, const QString &question,
                        const QString &dontAskKey, const QString &progressLabel)
{
    // Every other field keeps its default: a WritesThenReloads operation over every row whose
    // question defaults to Yes.
    BulkOperation operation;
    operation.actionName = actionName;
    operation.question = question;
    operation.dontAskKey = dontAskKey;
    operation.progressLabel = progressLabel;
    return operation;
}

QString writeProblemWhereStopped(const TextFileBatch &batch)
{
    // The stopped sentence is empty unless the user cancelled, so otherwise this reads as the
    // problem alone.
    return writeProblem() + stoppedSentence(batch);
}

QString textFiles(int count)
{
    return Plural::pick(count, BulkOperations::tr("%n text file", nullptr, count),
                        BulkOperations::tr("%n text files", nullptr, count));
}

// The text files of the records, each once however many images share it; those that exist only,
// or every one that may be written.
int textFileCount(const BulkOperation::Records &records, bool existingOnly)
{
    // A set counts each path once, so three images sharing one text file add one.
    QSet<QString> paths;
    for (const QSharedPointer<ImageMetadata> &record : records) {
        const QString path = record->textFileInfo().absoluteFilePath();
        // Remove passes true and counts only files that exist, since a missing one has nothing to
        // remove; Set All passes false and counts every file it may write.
        if (!existingOnly || FolderFile::inspect(path) != FolderFile::Missing)
            paths.insert(path);
    }
    return paths.size();
}

// Whether the rows' text files go to the trash: one that can take them from their folder.
bool toTrash(const BulkOperation::Records &records)
{
    // The first record's folder decides for all the records; with no records there is no trash, so
    // the wording speaks of deleting.
    return !records.isEmpty() && Trash::isAvailable(records.first()->textFileInfo().absolutePath());
}

// Remove, of every row or of the selected ones: to the trash where the desktop has one.
BulkOperation removal(const QString &actionName, const QString &dontAskKey, bool selectedOnly)
{
    // Only the label is fixed here; the question is built when asked, from the records of that
    // moment.
    BulkOperation remove = operation(actionName, QString(), dontAskKey,
                                     BulkOperations::tr("Removing text files..."));
    remove.selectedRowsOnly = selectedOnly;
    // Deleting cannot be taken back, and neither the trash nor the deletion is an Undo step, so
    // Enter answers No.
    remove.noByDefault = true;
    // The trash is looked up when asking, so the question names what will happen, along with the
    // count of files that exist.
    remove.countedQuestion = [selectedOnly](const BulkOperation::Records &records) {
        const QString files = textFiles(textFileCount(records, true));
        if (toTrash(records))
            return selectedOnly
                    ? BulkOperations::tr("Move the %1 of the selected images to the "
                                         "trash?")
                              .arg(files)
                    : BulkOperations::tr("Move the %1 of this folder to the trash?").arg(files);
        return (selectedOnly
                        ? BulkOperations::tr("Delete the %1 of the selected images?").arg(files)
                        : BulkOperations::tr("Delete the %1 of this folder?").arg(files))
                + QLatin1Char(' ')
                + BulkOperations::tr("There is no trash here: they cannot be restored.");
    };
    // Removing rebuilds the table from disk, so unsaved edits would be lost.
    remove.discardQuestion = BulkOperations::tr(
            "There are unsaved changes pending. Removing the text files loads the folder again, "
            "which discards these changes. Are you sure you want to continue?");
    remove.changeFiles = [](TextFileBatch &batch, const BulkProgress::Step &step) {
        // The trash is looked up again for the batch's records when the work starts.
        batch.remove(step,
                     toTrash(batch.records()) ? TextFileBatch::ToTrash : TextFileBatch::Delete);
    };
    remove.doneText = [selectedOnly](const TextFileBatch &batch) {
        // Looked up once more for the report; a stopped batch reports where it stopped instead of
        // this sentence.
        const bool trash = toTrash(batch.records());
        if (selectedOnly)
            return doneSentence(
                    batch,
                    trash ? BulkOperations::tr("The text files of the selected images have been "
                                               "moved to the trash.")
                          : BulkOperations::tr("The text files of the selected images have been "
                                               "deleted."));
        return doneSentence(
                batch,
                trash ? BulkOperations::tr("All accompanying text files have been moved to the "
                                           "trash.")
                      : BulkOperations::tr("All accompanying text files have been deleted."));
    };
    // The runner lists the failed files after this sentence.
    remove.problemText = [](const TextFileBatch &batch) {
        return BulkOperations::tr("There was a problem removing one or more text files.")
                + stoppedSentence(batch);
    };
    return remove;
}

} // namespace

BulkOperation BulkOperations::save()
{
    // Save is the only operation here with a refusal, a choice of records and rows kept on
    // failure.
    BulkOperation save = operation(
            QStringLiteral("saveAction"),
            tr("This will write the current image properties to their corresponding text files. "
               "Are you sure you want to continue?"),
            SettingsKeys::dontConfirmSaveChanges, tr("Saving text files..."));
    save.refusal = [](const PropTable &table) {
        const QString invalid = SaveBlockers::message(table);
        // Invalid values are reported first; only when there are none are images checked that
        // share a text file but disagree on its values. An empty result lets Save go on.
        return invalid.isEmpty() ? SharedTextFiles::conflict(table.records()) : invalid;
    };
    // Once the warning closes, selects the first row that blocks the save.
    save.pointAtRefusal = SaveBlockers::selectFirst;
    save.choose = planSave;
    save.changeFiles = [](TextFileBatch &batch, const BulkProgress::Step &step) {
        batch.write(step);
    };
    save.doneText = [](const TextFileBatch &batch) {
        // Skipping every changed file, or rows whose files hold their values, writes nothing.
        const int written = batch.count(TextFileBatch::Changed);
        // Skipping each of three changed files gives "No text file was written."
        const QString saved = written == 0
                ? tr("No text file was written.")
                : Plural::pick(written, tr("%n text file has been saved.", nullptr, written),
                               tr("%n text files have been saved.", nullptr, written));
        return doneSentence(batch, saved);
    };
    save.problemText = writeProblemWhereStopped;
    // Rebuilding from disk would throw away the edits of exactly the files that failed or were
    // not reached.
    save.keepsRowsOnFailure = true;
    return save;
}

QVector<BulkOperation> BulkOperations::onEveryRow(const QSharedPointer<DefaultProperties> &defaults)
{
    // Its question counts every text file the folder's images may have, existing or not, since
    // each is written.
    BulkOperation setAll =
            operation(QStringLiteral("createDefaultFilesAction"), QString(),
                      SettingsKeys::dontConfirmSetAllDefault, tr("Writing the default values..."));
    setAll.countedQuestion = [](const BulkOperation::Records &records) {
        return tr("Set the %1 of this folder to the default values?")
                .arg(textFiles(textFileCount(records, false)));
    };
    setAll.noByDefault = true;
    // The defaults go into the records themselves before the batch writes them; since this
    // operation does not keep rows, the table is rebuilt from disk afterwards.
    setAll.changeFiles = [defaults](TextFileBatch &batch, const BulkProgress::Step &step) {
        for (const QSharedPointer<ImageMetadata> &record : batch.records())
            record->setToDefaults(defaults);
        batch.write(step);
    };
    setAll.doneText = [](const TextFileBatch &batch) {
        return doneSentence(batch,
                            tr("All image properties have been set to their default values."));
    };
    setAll.problemText = writeProblemWhereStopped;

    BulkOperation createMissing = operation(
            QStringLiteral("createMissingFilesAction"),
            tr("This will write the default values into a new text file for every image that has "
               "none. Existing text files stay as they are. Continue?"),
            SettingsKeys::dontConfirmCreateMissing, tr("Creating text files..."));
    createMissing.discardQuestion =
            tr("There are unsaved changes pending. Creating the missing text files loads the "
               "folder again, which discards these changes. Are you sure you want to continue?");
    // The guesses live from the work to the report. Each picture is guessed just before its
    // file is written, so that Cancel stops after the current file.
    const auto guesses = QSharedPointer<QVector<FrameGuess>>::create();
    createMissing.changeFiles = [defaults, guesses](TextFileBatch &batch,
                                                    const BulkProgress::Step &step) {
        // A local copy of the records lets the guessing function reach them by index while the
        // batch runs.
        const BulkOperation::Records records = batch.records();
        *guesses = QVector<FrameGuess>(records.size());
        // Each guess is stored at its record's index before it is returned, so the report finds it
        // at the same index later.
        batch.createMissing(defaults, step, [&records, &guesses](int index) {
            (*guesses)[index] =
                    FrameGuess::fromFile(records.at(index)->imageFileInfo().absoluteFilePath());
            return guesses->at(index);
        });
    };
    createMissing.doneText = [guesses](const TextFileBatch &batch) {
        // The report counts the files created and, among them, those whose frames were guessed.
        return FrameGuesses::createdSentence(batch.count(TextFileBatch::Changed),
                                             FrameGuesses::guessedAmongCreated(batch, *guesses))
                + stoppedSentence(batch);
    };
    // doneText is captured by value because createMissing is still being built and is returned as
    // a copy: a reference to it would not outlive this function.
    createMissing.problemText = [doneText = createMissing.doneText](const TextFileBatch &batch) {
        return doneText(batch) + QLatin1Char(' ') + writeProblem();
    };

    const BulkOperation remove = removal(QStringLiteral("deleteFilesAction"),
                                         SettingsKeys::dontConfirmRemoveTextFiles, false);

    return { setAll, createMissing, remove };
}

QVector<BulkOperation>
BulkOperations::onSelectedRows(const QSharedPointer<DefaultProperties> &defaults)
{
    // Undo takes it back, and Save writes it: nothing to ask.
    BulkOperation setSelected = operation(QStringLiteral("setSelectedDefaultsAction"), QString(),
                                          QString(), tr("Setting the default values..."));
    // BulkRunner applies the returned changes as one undo step and writes no file.
    setSelected.effect = BulkOperation::EditsTable;
    setSelected.selectedRowsOnly = true;
    setSelected.undoText = tr("Set to Default Values");
    // Every property whose value differs from the record's default becomes a change; a row already
    // at its defaults adds none.
    setSelected.changeValues = [defaults](const BulkOperation::Records &records,
                                          const BulkProgress::Step &step) {
        QVector<CellChange> changes;
        for (int index = 0; index < records.size(); ++index) {
            const QSharedPointer<ImageMetadata> &record = records.at(index);
            const auto values = record->defaultValues(*defaults);
            for (int i = 0; i < PropertyRules::count; ++i) {
                const ImageProperty property = PropertyRules::property(i);
                if (record->value(property) != values.at(i))
                    changes.append({ record, property, values.at(i) });
            }
            // Cancelling returns an empty list instead of the changes found so far.
            if (!step(index + 1, records.size()))
                return QVector<CellChange>();
        }
        return changes;
    };

    return { setSelected,
             removal(QStringLiteral("removeSelectedAction"),
                     SettingsKeys::dontConfirmRemoveSelected, true) };
}

QString BulkOperations::shownPath(const ImageMetadata &record)
{
    // Native separators match the paths the platform shows.
    return QDir::toNativeSeparators(record.textFileInfo().absoluteFilePath());
}
