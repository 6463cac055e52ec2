#pragma once

#include "imagemetadata.h"

#include <QSharedPointer>
#include <QString>

// One property text for one record: what a typed edit, a paste or an undo writes. The record, not
// the row, names the place, because rows move whenever the table sorts.
struct CellChange
{
    QSharedPointer<ImageMetadata> record;
    ImageProperty property;
    QString text;
};
