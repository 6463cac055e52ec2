#pragma once

#include "cellchange.h"

#include <QCoreApplication>
#include <QVector>

class PropTable;

// The changes of values that the user makes to many cells at once: copying and pasting rows, and
// any set of changes that should be undone as one step.
class TableEdits
{
    Q_DECLARE_TR_FUNCTIONS(TableEdits)

public:
    // Writes every change that alters a value as one undoable step, named label in the Undo and
    // Redo entries. Returns false, and adds no step, when no change alters anything.
    static bool apply(PropTable *table, const QVector<CellChange> &changes, const QString &label);

    // Puts the selected rows on the clipboard: name, then the nine values, separated by tabs.
    static void copy(const PropTable *table);
    // Writes the clipboard's lines into the selected rows, or explains in a message box why not.
    static void paste(PropTable *table);

    static QString editLabel(int cells);

private:
    static QVector<CellChange> pastedChanges(const PropTable *table, const QString &text,
                                             QString *problem);
};
