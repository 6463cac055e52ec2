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
    const QList<QSharedPointer<ImageMetadata>> records =
            QtConcurrent::blockingMapped<QList<QSharedPointer<ImageMetadata>>>(
                    images, MakeRecord{ QThread::currentThread() });
    SharedTextFiles::mark(records);
    return records;
}
