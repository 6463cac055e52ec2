#include "recordloader.h"

#include "sharedtextfiles.h"

#include <QAtomicInt>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QVector>

namespace {

// Images taken at a time: few enough to share the end of a folder evenly, many enough that taking
// them costs nothing.
constexpr int imagesAtATime = 16;

} // namespace

struct RecordLoader::Work
{
    QFileInfoList images;
    const PicturesFolder *listing = nullptr;
    QThread *owner = nullptr;
    QVector<QSharedPointer<ImageMetadata>> records;
    QAtomicInt next;
    // One release for each helper that has run out of images.
    QSemaphore helpersDone;

    void makeRecords()
    {
        for (;;) {
            const int first = next.fetchAndAddRelaxed(imagesAtATime);
            const int end = qMin(first + imagesAtATime, images.size());
            if (first >= end)
                return;
            for (int i = first; i < end; ++i) {
                const QFileInfo &image = images.at(i);
                auto record = listing ? QSharedPointer<ImageMetadata>::create(image, *listing)
                                      : QSharedPointer<ImageMetadata>::create(image);
                // Made on a helper, used on the caller's thread: only the making thread may hand
                // it over.
                record->moveToThread(owner);
                records[i] = record;
            }
        }
    }
};

RecordLoader::RecordLoader(const QFileInfoList &images, const PicturesFolder *listing)
    : m_work(QSharedPointer<Work>::create())
    , m_pool(QThreadPool::globalInstance())
{
    m_work->images = images;
    m_work->listing = listing;
    m_work->owner = QThread::currentThread();
    m_work->records.resize(images.size());
    // The caller is the last of the threads.
    const int helpers = qMin(m_pool->maxThreadCount() - 1, images.size() / imagesAtATime);
    for (int i = 0; i < helpers; ++i) {
        QRunnable *helper = QRunnable::create([work = m_work] {
            work->makeRecords();
            work->helpersDone.release();
        });
        helper->setAutoDelete(false);
        m_helpers.append(helper);
        m_pool->start(helper);
    }
}

RecordLoader::~RecordLoader()
{
    waitForHelpers();
}

QList<QSharedPointer<ImageMetadata>> RecordLoader::finish()
{
    waitForHelpers();
    const QList<QSharedPointer<ImageMetadata>> records = m_work->records.toList();
    SharedTextFiles::mark(records);
    return records;
}

void RecordLoader::waitForHelpers()
{
    m_work->makeRecords();
    // A helper that a busy pool has not started yet is not waited for.
    int running = 0;
    for (QRunnable *helper : qAsConst(m_helpers)) {
        if (!m_pool->tryTake(helper))
            ++running;
    }
    m_work->helpersDone.acquire(running);
    qDeleteAll(m_helpers);
    m_helpers.clear();
}

QList<QSharedPointer<ImageMetadata>> RecordLoader::load(const QFileInfoList &images,
                                                        const PicturesFolder *listing)
{
    return RecordLoader(images, listing).finish();
}
