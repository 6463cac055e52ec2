#pragma once

#include "cellchange.h"

#include <QUndoCommand>
#include <QVector>

class PropTable;

// One undoable step that writes texts into property cells and their records, and takes them back.
class SetCellsCommand : public QUndoCommand
{
public:
    // Reads the texts to restore from the records, so it must be made before it is first done.
    SetCellsCommand(PropTable *table, const QVector<CellChange> &changes, const QString &text);

    void undo() override;
    void redo() override;

private:
    PropTable *table;
    QVector<CellChange> after;
    // In reverse order: a cell changed twice in one step ends where it began.
    QVector<CellChange> before;
};
