#pragma once

#include "imagemetadata.h"

#include <QFileInfoList>
#include <QList>
#include <QSharedPointer>

class QRunnable;
class QThreadPool;

// Makes the records of a folder's images on every core. Reading each image's header and text
// file is most of a load, and no image's files depend on another's.
//
// The pool's threads start at once; the caller joins them when it asks for the records, so that
// it is never idle while they read, and no more threads run than there are cores.
class RecordLoader
{
    Q_DISABLE_COPY(RecordLoader)

public:
    // The listing that named the images, when given, spares a look at each file; it must last
    // until the records are made.
    explicit RecordLoader(const QFileInfoList &images, const PicturesFolder *listing = nullptr);
    ~RecordLoader();

    // One record per image, in the images' order, each belonging to the calling thread, and told
    // the other images that share its text file.
    QList<QSharedPointer<ImageMetadata>> finish();

    static QList<QSharedPointer<ImageMetadata>> load(const QFileInfoList &images,
                                                     const PicturesFolder *listing = nullptr);

private:
    // Makes what is left of the records, then waits for the helpers still at work.
    void waitForHelpers();

    struct Work;
    QSharedPointer<Work> m_work;
    QThreadPool *m_pool;
    QList<QRunnable *> m_helpers;
};
