#pragma once

#include "bulkprogress.h"
#include "cellchange.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>

class ImageMetadata;
class PropTable;
class QWidget;
class TextFileBatch;

// One operation over every row of the table as its menu entry runs it: the question first, then
// the work under a progress dialog, then the report. BulkRunner runs it; BulkOperations describes
// the program's own.
struct BulkOperation
{
    using Records = QList<QSharedPointer<ImageMetadata>>;

    // How the result reaches the table. A new operation picks the one that fits what it changes.
    enum Effect {
        // Writes or removes text files through a TextFileBatch, then rebuilds the table from disk:
        // no undo step can bring back what was on disk, and the rebuild forgets every undo step.
        // Fills changeFiles, doneText and problemText.
        WritesThenReloads,
        // Changes values in the table as one step that Undo takes back; Save writes them later.
        // Touches no file and needs no report: the table shows the change. Fills changeValues and
        // undoText.
        EditsTable,
    };

    Effect effect = WritesThenReloads;
    // The menu action that runs it, by object name.
    QString actionName;
    QString question;
    // Asked instead of question when set: a question that names how many files the records have.
    std::function<QString(const Records &records)> countedQuestion;
    // For what cannot be taken back with Undo: Enter, like Escape, answers No.
    bool noByDefault = false;
    // Works on the selected rows instead of every row.
    bool selectedRowsOnly = false;
    // The settings key of the question's "Don't Ask Again" flag.
    QString dontAskKey;
    QString progressLabel;

    // A reason not to start, shown instead of the question; empty to go on.
    std::function<QString(const PropTable &table)> refusal;
    // Once the refusal's message has closed, shows the user where the reason is.
    std::function<void(PropTable *table)> pointAtRefusal;
    // Asked first when the table holds unsaved edits that the rebuild would drop; none when empty.
    // It shares the "Don't Ask Again" flag of loading a folder, which drops them alike.
    QString discardQuestion;
    // Picks the records to write once the question is answered; false stops there. A note it
    // gives ends the report.
    std::function<bool(Records *records, QString *note, QWidget *window)> choose;
    // Writes or removes the batch's files, telling the progress each step.
    std::function<void(TextFileBatch &batch, const BulkProgress::Step &step)> changeFiles;
    // The report when no file failed, and the sentence before the failed files otherwise.
    std::function<QString(const TextFileBatch &batch)> doneText;
    std::function<QString(const TextFileBatch &batch)> problemText;
    // When a file fails or the user stops, every row stays as it is instead of the rebuild: the
    // edits of the files not written are kept to be written again.
    bool keepsRowsOnFailure = false;

    std::function<QVector<CellChange>(const Records &records, const BulkProgress::Step &step)>
            changeValues;
    // Names the step in the Undo and Redo entries.
    QString undoText;
};
