/*
 * Reads a record's Fixed values into margins. An edge pair is set only for a direction whose
 * resizable value means yes, and other edges stay 0.
 */
#include "resizemargins.h"

#include "imagemetadata.h"
#include "propertyrules.h"

bool ResizeMargins::resizable(const ImageMetadata &record, Qt::Orientation direction)
{
    return PropertyRules::meansYes(direction == Qt::Vertical ? record.verticalResizable()
                                                             : record.horizontalResizable());
}

QMargins ResizeMargins::of(const ImageMetadata &record)
{
    QMargins margins;
    if (resizable(record, Qt::Vertical)) {
        margins.setTop(pixels(record.fixedTop()));
        margins.setBottom(pixels(record.fixedBottom()));
    }
    if (resizable(record, Qt::Horizontal)) {
        margins.setLeft(pixels(record.fixedLeft()));
        margins.setRight(pixels(record.fixedRight()));
    }
    return margins;
}

int ResizeMargins::pixels(const QString &text)
{
    bool isNumber = false;
    // Base 10: "-5" reads as -5 and is raised to 0, and "12px" is no number and gives 0.
    const int value = text.toInt(&isNumber, 10);
    return isNumber ? qMax(0, value) : 0;
}
