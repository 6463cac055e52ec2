#pragma once

#include "cellchange.h"
#include "imagefinding.h"
#include "imagemetadata.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QSharedPointer>
#include <QTableWidget>
#include <QVector>

class QUndoStack;

// The editable grid of the main window: one row per image record, one column per property.
class PropTable : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(PropTable)

public:
    enum HeaderValue {
        ImageName = 0,
        AlphaChannel,
        NumberOfAnimations,
        HorizontalAnimation,
        VerticalResizable,
        HorizontalResizable,
        FixedTop,
        FixedBottom,
        FixedLeft,
        FixedRight
    };

    explicit PropTable(QWidget *parent = nullptr);
    ~PropTable() override;

    using QTableWidget::edit;

    // Appends one row; on a sorted table every call sorts the whole table once.
    void addRecord(QSharedPointer<ImageMetadata> record);
    // Appends one row per record with sorting and repainting held off, then sorts once and fits the
    // Image Name column once: the way to fill the table with a whole folder.
    void addRecords(const QList<QSharedPointer<ImageMetadata>> &records);
    // Removes every row and forgets every undo step.
    void clearRecords();
    // Whether the values differ from the last load or save: false again once the edits since then
    // are undone.
    bool isModified() const;
    // Some edits reached the disk while the rows stay: no step matches the files any more, so the
    // table stays modified, whatever is undone, until it is cleared.
    void forgetSavedState();
    // Every edit of values, typed, pasted or applied, as one undoable step each.
    QUndoStack *undoStack() const { return edits; }
    // Scrolls to the top and selects the first row shown, as a newly loaded folder starts.
    void selectFirstRow();
    // The rows of the selection, top to bottom.
    QList<int> selectedRows() const;

    // The record whose values the given row shows, whatever the sort order.
    QSharedPointer<ImageMetadata> recordAt(int row) const;
    // Whether the checks found anything in the row's record: its Image Name cell carries the icon
    // of the worst finding and lists them all in its tooltip.
    bool hasFindings(int row) const;
    // The findings of the checks in the record's row, made once when the row is added and again at
    // each change of its values; none for a record without a row.
    QList<ImageFinding> findingsOf(const ImageMetadata &record) const;
    // Every row's record, in the rows' order.
    QList<QSharedPointer<ImageMetadata>> records() const;

    // Gives the columns the table's width: each its header and contents, and the rest shared.
    void fitColumns();

    // Shown in the middle of the table while it has no rows; empty for none.
    void setPlaceholderText(const QString &text);
    QString placeholderText() const { return placeholder; }

    bool isCellValid(QTableWidgetItem *item) const;
    bool allCellsValid() const;
    // The row's first cell, left to right, whose text its column does not take; null for none.
    QTableWidgetItem *firstInvalidCell(int row) const;
    static bool isYesNo(const QString &text);
    static bool isInteger(const QString &text);

signals:
    // Values of records changed: an edit, a paste, an undo or a redo.
    void tableModified();
    // isModified() turned.
    void modifiedChanged();
    // The same, naming what changed, so that whatever counts values need not count every row.
    void valuesChanged(const QVector<CellChange> &cells);
    // Rows were added, filled and sorted.
    void recordsAdded();

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void commitData(QWidget *editor) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab leave the table; Tab alone moves between its cells.
    void keyPressEvent(QKeyEvent *event) override;
    // Keys with Ctrl select the row they move to unless it is selected already, so the row on
    // show is always a selected one.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    // The row that shows the record now, or -1.
    int rowOf(const ImageMetadata *record) const;
    // Undo steps write through here, so that writing a value never makes another step.
    friend class SetCellsCommand;

    void addColumn(const QString &title, HeaderValue value);
    // Which property each column shows, looked up once per batch of rows.
    struct ColumnProperty
    {
        bool isProperty = false;
        ImageProperty property = ImageProperty::HasAlphaChannel;
    };
    QVector<ColumnProperty> columnProperties() const;
    void fillRow(int row, const QSharedPointer<ImageMetadata> &record,
                 const QVector<ColumnProperty> &properties);
    // Makes and keeps the record's findings, and marks its name cell with them.
    void check(QTableWidgetItem *name, const ImageMetadata &record);
    static QTableWidgetItem *makeHeaderItem(const QVariant &record);
    static QTableWidgetItem *makeCell(const QString &text, bool readOnly, bool valid);
    void syncHeaderRecords();
    bool isValidIn(int column, const QString &text) const;
    void onItemChanged(QTableWidgetItem *item);
    void updateRecord(QTableWidgetItem *item);
    HeaderValue headerValue(int column) const;
    int columnOf(ImageProperty property) const;
    void spreadEdit(QTableWidgetItem *item);
    void writeCells(const QVector<CellChange> &cells);

    QString placeholder;
    bool populating = false;
    // Where each record's row is, kept up to date as rows move, so that writing a value never
    // needs a pass over all rows.
    QHash<const ImageMetadata *, int> recordRows;
    // The findings of each record that has any.
    QHash<const ImageMetadata *, QList<ImageFinding>> recordFindings;
    QUndoStack *edits;
    QPersistentModelIndex editedCell;
    // Whether the edit being committed has already reached the rows through itemChanged.
    bool commitSpread = false;
    QIcon problemIcon;
    QIcon hintIcon;
};

Q_DECLARE_METATYPE(PropTable::HeaderValue)
