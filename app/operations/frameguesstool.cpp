/*
 * Guesses the frame count of every row of the table and applies the corrections the user keeps.
 * run collects the records, guesses them under the BulkProgress dialog, and keeps only those
 * FrameGuessCheck::disagrees with. It shows those in GuessFramesDialog, then turns the checked
 * rows' fixes into cell changes for TableEdits::apply. The listed records and their guesses are
 * kept in two lists in the dialog's row order, so a checked row index picks both directly.
 */
#include "frameguesstool.h"

#include "bulkprogress.h"
#include "framegeometry.h"
#include "frameguesscheck.h"
#include "frameguesses.h"
#include "guessframesdialog.h"
#include "imagemetadata.h"
#include "proptable.h"
#include "tableedits.h"

#include <QAction>
#include <QMessageBox>

namespace {

// What the record itself states about its frames, shown beside the guess: its animation count and
// layout, or a note that it had no text file.
QString stated(const ImageMetadata &record)
{
    if (!record.hadTextFile())
        return FrameGuessTool::tr("no text file");
    return FrameGuessTool::tr("%1, %2").arg(record.numberOfAnimations(),
                                            FrameGeometry(record).statedLayout());
}

} // namespace

FrameGuessTool::FrameGuessTool(QAction *action, PropTable *table, QWidget *window)
    : QObject(window)
    , m_table(table)
    , m_window(window)
    , m_progress(new BulkProgress(window))
{
    // The bulk operations' progress keeps the plain name.
    m_progress->setObjectName(QStringLiteral("guessProgress"));
    connect(action, &QAction::triggered, this, &FrameGuessTool::run);
}

void FrameGuessTool::run()
{
    // Records are collected before guessing so that guesses.at(index) can pair each guess with its
    // record by index; this relies on one guess per record, in the same order.
    QList<QSharedPointer<ImageMetadata>> records;
    for (int row = 0; row < m_table->rowCount(); ++row)
        records.append(m_table->recordAt(row));
    QVector<FrameGuess> guesses;
    bool stopped = false;
    // stopped is set through the pointer; once set, the run ends before any dialog appears.
    m_progress->run(tr("Guessing frame counts..."), [&](const BulkProgress::Step &step) {
        guesses = FrameGuesses::guess(records, step, &stopped);
    });
    if (stopped)
        return;

    QVector<GuessFramesDialog::Row> rows;
    QList<QSharedPointer<ImageMetadata>> listed;
    QVector<FrameGuess> listedGuesses;
    for (int index = 0; index < records.size(); ++index) {
        const ImageMetadata &record = *records.at(index);
        const FrameGuess &guess = guesses.at(index);
        // Rows without a disagreement are left out, so the dialog's row numbers index listed and
        // listedGuesses, not records.
        if (!FrameGuessCheck::disagrees(record, guess))
            continue;
        rows.append({ ImageMetadata::displayName(record.imageFileInfo()), stated(record),
                      tr("%1, %2").arg(QString::number(guess.frames()),
                                       FrameGuess::layout(guess.isHorizontal())),
                      guess.reason() });
        listed.append(records.at(index));
        listedGuesses.append(guess);
    }
    if (rows.isEmpty()) {
        QMessageBox::information(m_window, QString(),
                                 tr("No image lacks a text file or states a frame count that its "
                                    "picture contradicts."));
        return;
    }

    GuessFramesDialog dialog(rows, m_window);
    // Closing or cancelling the dialog applies nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    QVector<CellChange> changes;
    const QVector<int> checked = dialog.checkedRows();
    for (int index : checked) {
        // The findings are worked out again from the listed record and its guess; each finding's
        // fix gives the property and value pairs written to that record.
        const QList<ImageFinding> findings =
                FrameGuessCheck::findings(*listed.at(index), listedGuesses.at(index));
        for (const ImageFinding &finding : findings) {
            for (const ImageFinding::Change &change : finding.fix())
                changes.append({ listed.at(index), change.property, change.value });
        }
    }
    // The changes of every checked row go through together under this one name.
    TableEdits::apply(m_table, changes, tr("Guess Frame Counts"));
}
