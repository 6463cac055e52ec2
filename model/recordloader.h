#pragma once

#include "imagemetadata.h"

#include <QFileInfoList>
#include <QList>
#include <QSharedPointer>

// Makes the records of a folder's images on every core. Reading each image's header and text
// file is most of a load, and no image's files depend on another's.
class RecordLoader
{
public:
    // One record per image, in the images' order, each belonging to the calling thread, and told
    // the other images that share its text file.
    static QList<QSharedPointer<ImageMetadata>> load(const QFileInfoList &images);
};
