/*
 * Turns copying, pasting and bulk edits into cell changes, and pushes each batch onto the table's
 * undo stack as one SetCellsCommand. copy writes the selected rows out through
 * ClipboardRows::format. paste parses the clipboard with ClipboardRows, checks it against the
 * names of all rows, and maps its lines onto the selected rows. It then hands the changes to
 * apply, which drops any change that alters nothing. A paste that cannot go ahead changes no cell
 * and explains why in a warning box.
 */
#include "tableedits.h"

#include "clipboardrows.h"
#include "plural.h"
#include "proptable.h"
#include "setcellscommand.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUndoStack>

namespace {

// One text per property, in PropertyRules order, which is also the order pastedChanges uses to
// index a line's values.
QStringList rowValues(const ImageMetadata &record)
{
    QStringList values;
    for (int i = 0; i < PropertyRules::count; ++i)
        values.append(record.value(PropertyRules::property(i)));
    return values;
}

} // namespace

bool TableEdits::apply(PropTable *table, const QVector<CellChange> &changes, const QString &label)
{
    QVector<CellChange> effective;
    for (const CellChange &change : changes) {
        // A null record or an unchanged text is dropped, so a step that would change nothing never
        // reaches the undo stack.
        if (change.record && change.record->value(change.property) != change.text)
            effective.append(change);
    }
    if (effective.isEmpty())
        return false;
    // QUndoStack::push runs redo at once, and that writes the cells; the command reads the old
    // values in its constructor, so it has to be built before this push.
    table->undoStack()->push(new SetCellsCommand(table, effective, label));
    return true;
}

QString TableEdits::editLabel(int cells)
{
    return Plural::pick(cells, tr("Edit of %n Cell", nullptr, cells),
                        tr("Edit of %n Cells", nullptr, cells));
}

void TableEdits::copy(const PropTable *table)
{
    QList<QStringList> rows;
    for (int row : table->selectedRows()) {
        const QSharedPointer<ImageMetadata> record = table->recordAt(row);
        if (record)
            rows.append(QStringList(ImageMetadata::displayName(record->imageFileInfo()))
                        + rowValues(*record));
    }
    // With no selected row that has a record, the clipboard keeps what it held.
    if (!rows.isEmpty())
        QGuiApplication::clipboard()->setText(ClipboardRows::format(rows));
}

void TableEdits::paste(PropTable *table)
{
    QString problem;
    const QVector<CellChange> changes =
            pastedChanges(table, QGuiApplication::clipboard()->text(), &problem);
    if (!problem.isEmpty()) {
        QMessageBox::warning(table->window(), QString(), problem, QMessageBox::Ok);
        return;
    }
    // pastedChanges has already left out unchanged cells, so the label counts only the cells that
    // change; apply adds no step when this count is 0.
    const int cells = changes.size();
    apply(table, changes,
          Plural::pick(cells, tr("Paste of %n Cell", nullptr, cells),
                       tr("Paste of %n Cells", nullptr, cells)));
}

QVector<CellChange> TableEdits::pastedChanges(const PropTable *table, const QString &text,
                                              QString *problem)
{
    // ClipboardRows gets the display names of every row, not only the selected ones.
    QSet<QString> names;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QSharedPointer<ImageMetadata> record = table->recordAt(row))
            names.insert(ImageMetadata::displayName(record->imageFileInfo()));
    }
    const ClipboardRows clipboard(text, names);
    if (!clipboard.isValid()) {
        *problem = clipboard.errorString();
        return {};
    }
    const QList<QStringList> lines = clipboard.lines();

    QList<int> rows = table->selectedRows();
    if (rows.isEmpty()) {
        *problem = tr("Nothing was pasted: select the rows to paste into first.");
        return {};
    }
    // Example: 3 lines with only row 5 selected in a table of 7 rows fail, because 5 + 3 > 7 and
    // just 2 rows run from row 5 down; with row 4 selected, rows 4, 5 and 6 receive the lines.
    if (lines.size() > 1 && rows.size() == 1) {
        // One selected row: the lines go to it and the rows below it.
        const int first = rows.first();
        if (first + lines.size() > table->rowCount()) {
            *problem = tr("Nothing was pasted: the clipboard holds %1 lines, more than the rows "
                          "from the selected row down (%2).")
                               .arg(lines.size())
                               .arg(table->rowCount() - first);
            return {};
        }
        rows.clear();
        for (int row = first; row < first + lines.size(); ++row)
            rows.append(row);
    } else if (lines.size() > 1 && rows.size() != lines.size()) {
        *problem = tr("Nothing was pasted: the clipboard holds %1 lines and %2 rows are selected. "
                      "Select as many rows as there are lines, or one row to paste from it down.")
                           .arg(lines.size())
                           .arg(rows.size());
        return {};
    }

    QVector<CellChange> changes;
    for (int i = 0; i < rows.size(); ++i) {
        const QSharedPointer<ImageMetadata> record = table->recordAt(rows.at(i));
        // A single line goes into every selected row; otherwise line i goes to the i-th selected
        // row, top to bottom.
        const QStringList &values = lines.size() == 1 ? lines.first() : lines.at(i);
        for (int p = 0; p < PropertyRules::count; ++p) {
            const ImageProperty property = PropertyRules::property(p);
            // A row without a record adds nothing, and equal values are skipped, so the paste
            // label counts real changes.
            if (record && record->value(property) != values.at(p))
                changes.append({ record, property, values.at(p) });
        }
    }
    return changes;
}
