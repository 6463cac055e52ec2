/*
 * Repairs the text files of a set of rows as one table edit, then reports the outcome. run takes
 * the selected rows when more than one is selected, and all records otherwise. From each record it
 * applies only the first repair finding. Only after the edit does it count the records whose
 * findings still show a problem.
 */
#include "repairtextfiles.h"

#include "imagechecks.h"
#include "imagemetadata.h"
#include "plural.h"
#include "proptable.h"
#include "tableedits.h"

#include <QMessageBox>

#include <algorithm>

namespace {

// Joins two sentences, each in its singular or plural form; e.g. 3 repaired and 1 undecided gives
// the plural sentence, then the singular one.
QString report(int repaired, int undecided)
{
    const QString done =
            Plural::pick(repaired, RepairTextFiles::tr("Repaired %n text file.", nullptr, repaired),
                         RepairTextFiles::tr("Repaired %n text files.", nullptr, repaired));
    const QString left =
            Plural::pick(undecided,
                         RepairTextFiles::tr("%n image still has problems that need a decision.",
                                             nullptr, undecided),
                         RepairTextFiles::tr("%n images still have problems that need a decision.",
                                             nullptr, undecided));
    return done + QLatin1Char(' ') + left;
}

} // namespace

RepairTextFiles::RepairTextFiles(PropTable *table, QWidget *window)
    : QObject(window)
    , m_table(table)
    , m_window(window)
{ }

void RepairTextFiles::run()
{
    QList<QSharedPointer<ImageMetadata>> records;
    const QList<int> selected = m_table->selectedRows();
    // A single selected row counts as no selection, so the whole table is worked on.
    if (selected.size() > 1) {
        for (int row : selected)
            records.append(m_table->recordAt(row));
    } else {
        records = m_table->records();
    }

    QVector<CellChange> changes;
    int repaired = 0;
    for (const QSharedPointer<ImageMetadata> &record : qAsConst(records)) {
        const QList<ImageFinding> repairs = ImageChecks::repairFindings(*record);
        if (repairs.isEmpty())
            continue;
        ++repaired;
        // Only the first repair finding is applied, and a record counts once in repaired however
        // many changes it brings.
        for (const ImageFinding::Change &change : repairs.first().fix())
            changes.append({ record, change.property, change.value });
    }
    TableEdits::apply(m_table, changes, tr("Repair Text Files"));

    // Counted after the edit, so it sees the repaired values.
    const int undecided = int(std::count_if(
            records.cbegin(), records.cend(), [this](const QSharedPointer<ImageMetadata> &record) {
                return ImageFinding::anyProblem(m_table->findingsOf(*record));
            }));
    QMessageBox::information(m_window, QString(), report(repaired, undecided), QMessageBox::Ok);
}
