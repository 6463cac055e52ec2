#pragma once

#include "bulkoperation.h"

#include <QCoreApplication>
#include <QSharedPointer>
#include <QVector>

class DefaultProperties;
class ImageMetadata;

// The program's operations over every row: Save, and those of the Tools menu.
class BulkOperations
{
    Q_DECLARE_TR_FUNCTIONS(BulkOperations)

public:
    // Writes the table's values; its action and button are enabled while there are edits.
    static BulkOperation save();
    // Set All to Default, Create Missing and Remove: enabled while the table has rows.
    static QVector<BulkOperation> onEveryRow(const QSharedPointer<DefaultProperties> &defaults);
    // Set Selected to Default Values and Remove Selected Text Files: offered while more than one
    // row is selected.
    static QVector<BulkOperation> onSelectedRows(const QSharedPointer<DefaultProperties> &defaults);

    // A record's text file as the messages name it.
    static QString shownPath(const ImageMetadata &record);
};
