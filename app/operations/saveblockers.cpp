/*
 * Finds the rows whose invalid cells block saving: message names their images for a dialog, and
 * selectFirst takes the user to the first such cell.
 */
#include "saveblockers.h"

#include "imagemetadata.h"
#include "messageboxes.h"
#include "proptable.h"

#include <QStringList>

QString SaveBlockers::message(const PropTable &table)
{
    QStringList images;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = table.recordAt(row);
        // Rows without a record are skipped, even when one of their cells is invalid.
        if (record && table.firstInvalidCell(row))
            images.append(record->imageFileInfo().fileName());
    }
    if (images.isEmpty())
        return QString();
    return tr("One or more properties are invalid. Please correct the error(s) before saving.")
            + QLatin1Char('\n') + tr("Images with invalid values:")
            + MessageBoxes::fileList(images, namedImages);
}

void SaveBlockers::selectFirst(PropTable *table)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *cell = table->firstInvalidCell(row)) {
            // The first row with an invalid cell ends the search, so later rows are never visited.
            table->setCurrentItem(cell);
            table->scrollToItem(cell);
            return;
        }
    }
}
