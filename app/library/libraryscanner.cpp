/*
 * Walks a folder tree on a pool thread, counting images and problems in each pictures folder
 * found, and posts each result back to this object's thread as a signal. Each scan holds a scan
 * number and its own stop flag; stop raises the running walk's flag, hands the next scan a fresh
 * one and bumps the number, so results still queued from a replaced scan are dropped on arrival.
 */
#include "libraryscanner.h"

#include "folderproblems.h"
#include "picturesfolderfinder.h"

LibraryScanner::LibraryScanner(QObject *parent)
    : QObject(parent)
    , m_stop(std::make_shared<std::atomic_bool>(false))
{
    // A new walk starts while the one it replaced is still ending.
    m_threads.setMaxThreadCount(2);
}

LibraryScanner::~LibraryScanner()
{
    // Waiting here keeps running walks from posting to a destroyed object.
    stop();
    m_threads.waitForDone();
}

void LibraryScanner::stop()
{
    // The running walk sees its own flag raised; the next scan starts unraised.
    m_stop->store(true);
    m_stop = std::make_shared<std::atomic_bool>(false);
    ++m_scan;
}

void LibraryScanner::scan(const QString &root, int limit)
{
    stop();
    const std::shared_ptr<std::atomic_bool> stopped = m_stop;
    const int scan = m_scan;
    // Posted to this object's thread; a result of a replaced scan is dropped there.
    const auto post = [this, scan](const std::function<void()> &emitting) {
        QMetaObject::invokeMethod(
                this,
                [this, scan, emitting] {
                    if (scan == m_scan)
                        emitting();
                },
                Qt::QueuedConnection);
    };
    m_threads.start([this, root, limit, stopped, post] {
        int folders = 0;
        PicturesFolderFinder(root).find(
                [&](const QString &folder) {
                    const FolderSummary counts = FolderProblems::count(folder, stopped.get());
                    const int images = counts.images;
                    const int problems = counts.withProblems();
                    post([this, folder, images, problems] {
                        emit found(folder, images, problems);
                    });
                    // A limit of zero or below walks the whole tree; a limit of 6 stops after the
                    // sixth folder.
                    if (limit > 0 && ++folders >= limit)
                        stopped->store(true);
                },
                [&](const QString &folder, const QString &reason) {
                    post([this, folder, reason] { emit refused(folder, reason); });
                },
                stopped.get());
        // Posted even after a stop, but dropped when a newer scan replaced this one.
        post([this] { emit finished(); });
    });
}
