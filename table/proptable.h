#pragma once

#include "model/imagemetadata.h"

#include <QList>
#include <QSharedPointer>
#include <QTableWidget>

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

    // Appends one row; on a sorted table every call sorts the whole table once.
    void addRecord(QSharedPointer<ImageMetadata> record);
    // Appends one row per record with sorting and repainting held off, then sorts once and fits the
    // Image Name column once: the way to fill the table with a whole folder.
    void addRecords(const QList<QSharedPointer<ImageMetadata>> &records);
    void clearRecords();
    bool isModified() const { return modified; }

    // The record whose values the given row shows, whatever the sort order.
    QSharedPointer<ImageMetadata> recordAt(int row) const;

    bool isCellValid(QTableWidgetItem *item) const;
    bool allCellsValid() const;
    static bool isYesNo(const QString &text);
    static bool isInteger(const QString &text);

signals:
    void tableModified();

private:
    void addColumn(const QString &title, HeaderValue value);
    void fillRow(int row, const QSharedPointer<ImageMetadata> &record);
    QTableWidgetItem *makeCell(int column, const QString &text, bool readOnly) const;
    void syncHeaderRecords();
    bool isValidIn(int column, const QString &text) const;
    void onItemChanged(QTableWidgetItem *item);
    void updateRecord(QTableWidgetItem *item);
    HeaderValue headerValue(int column) const;

    bool populating = false;
    bool modified = false;
};

Q_DECLARE_METATYPE(PropTable::HeaderValue)
