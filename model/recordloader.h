#pragma once

#include "imagemetadata.h"

#include <QFileInfoList>
#include <QFuture>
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
    // The same in two steps, so that the caller can work meanwhile: start() makes the records on
    // the other cores, finish() waits for them.
    static QFuture<QSharedPointer<ImageMetadata>> start(const QFileInfoList &images);
    static QList<QSharedPointer<ImageMetadata>>
    finish(const QFuture<QSharedPointer<ImageMetadata>> &making);
};
