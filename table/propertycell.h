#pragma once

#include "propertyrules.h"

#include <QTableWidgetItem>

// A cell of one of the nine properties. Its text is the record's text, verbatim; around it the cell
// says why an invalid text is invalid, is drawn bold while it differs from the text it was loaded
// with, and sorts numbers and yes/no by value.
class PropertyCell : public QTableWidgetItem
{
public:
    // imageName breaks ties of equal values: such rows keep the Image Name order, A to Z.
    PropertyCell(ImageProperty property, const QString &text, const QString &imageName);

    QVariant data(int role) const override;
    bool operator<(const QTableWidgetItem &other) const override;

private:
    // Below zero when this cell comes first in a sort of the given direction.
    int compare(const PropertyCell &other, Qt::SortOrder order) const;

    ImageProperty m_property;
    QString m_loaded;
    QString m_imageName;
};
