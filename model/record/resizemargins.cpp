/*
 * Turns a record's Fixed values into the margins a resized frame keeps: each side's text becomes
 * pixels, held between 0 and largest, and a direction the record may not be resized in keeps its
 * two margins at 0.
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
    auto margin = [](const QString &text) {
        return qMin(pixels(text), largest);
    };
    QMargins margins;
    if (resizable(record, Qt::Vertical)) {
        margins.setTop(margin(record.fixedTop()));
        margins.setBottom(margin(record.fixedBottom()));
    }
    if (resizable(record, Qt::Horizontal)) {
        margins.setLeft(margin(record.fixedLeft()));
        margins.setRight(margin(record.fixedRight()));
    }
    return margins;
}

int ResizeMargins::pixels(const QString &text)
{
    int value = 0;
    // "12" gives 12, "-5" gives 0, and a text toInt() rejects gives 0 whatever it left in value.
    return PropertyRules::toInt(text, &value) ? qMax(0, value) : 0;
}
