/*
 * Each undo or redo passes one of two lists of cell changes to the table's writeCells; the
 * constructor takes the old values from the records.
 */
#include "setcellscommand.h"

#include "proptable.h"

#include <algorithm>

SetCellsCommand::SetCellsCommand(PropTable *table, const QVector<CellChange> &changes,
                                 const QString &text)
    : QUndoCommand(text)
    , table(table)
    , after(changes)
{
    before.reserve(changes.size());
    for (const CellChange &change : changes)
        before.append({ change.record, change.property, change.record->value(change.property) });
    std::reverse(before.begin(), before.end());
}

void SetCellsCommand::undo()
{
    table->writeCells(before);
}

void SetCellsCommand::redo()
{
    table->writeCells(after);
}
