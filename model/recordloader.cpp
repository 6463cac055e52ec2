/*
 * Makes one record per image on the thread pool and moves each to the thread that called start().
 * finish() blocks until every record is made, then marks the records that share a text file.
 */
#include "recordloader.h"

#include "sharedtextfiles.h"

#include <QThread>
#include <QtConcurrent>

namespace {

struct MakeRecord
{
    using result_type = QSharedPointer<ImageMetadata>;

    QThread *owner;

    result_type operator()(const QFileInfo &image) const
    {
        auto record = QSharedPointer<ImageMetadata>::create(image);
        // Made on a worker, used on the caller's thread: only the making thread may hand it over.
        record->moveToThread(owner);
        return record;
    }
};

} // namespace

QList<QSharedPointer<ImageMetadata>> RecordLoader::load(const QFileInfoList &images)
{
    return finish(start(images));
}

QFuture<QSharedPointer<ImageMetadata>> RecordLoader::start(const QFileInfoList &images)
{
    // The owner is the thread calling start(), which may differ from the one that later calls
    // finish().
    return QtConcurrent::mapped(images, MakeRecord{ QThread::currentThread() });
}

QList<QSharedPointer<ImageMetadata>>
RecordLoader::finish(const QFuture<QSharedPointer<ImageMetadata>> &making)
{
    const QList<QSharedPointer<ImageMetadata>> records = making.results();
    SharedTextFiles::mark(records);
    return records;
}
