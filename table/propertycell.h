#pragma once

#include "propertyrules.h"

#include <QTableWidgetItem>

class ImageMetadata;

// A cell of one of the nine properties. Its text is the record's text, verbatim; around it the cell
// says why an invalid text is invalid, is drawn bold while the record's value differs from its text
// file's, and sorts numbers and yes/no by value.
class PropertyCell : public QTableWidgetItem
{
public:
    // The record is its row's, which outlives the cell. imageName breaks ties of equal values:
    // such rows keep the Image Name order, A to Z.
    PropertyCell(const ImageMetadata &record, ImageProperty property, const QString &imageName);

    QVariant data(int role) const override;
    bool operator<(const QTableWidgetItem &other) const override;

private:
    // Below zero when this cell comes first in a sort of the given direction.
    int compare(const PropertyCell &other, Qt::SortOrder order) const;

    const ImageMetadata *m_record;
    ImageProperty m_property;
    QString m_imageName;
};
