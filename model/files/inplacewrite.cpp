/*
 * Rewrites an open file where it stands. replaceContent() keeps the old bytes in memory, writes
 * the new ones from the start, cuts off any tail and syncs. If any step fails, it runs the same
 * steps with the old bytes. A limit set for tests makes writeAt() stop as a full disk would.
 */
#include "inplacewrite.h"

#include "filesync.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>

namespace {

qint64 sizeLimitForTesting = -1;

bool writeAt(QFile &file, qint64 at, const QByteArray &bytes, QString *failure)
{
    if (!file.seek(at)) {
        *failure = file.errorString();
        return false;
    }
    QByteArray written = bytes;
    // With a limit of 10, writing 8 bytes at 4 writes only the first 6, then reports ENOSPC, as a
    // disk that fills mid-write would.
    const bool overLimit = sizeLimitForTesting >= 0 && at + bytes.size() > sizeLimitForTesting;
    if (overLimit)
        written.truncate(int(qMax<qint64>(0, sizeLimitForTesting - at)));
    if (file.write(written) != written.size()) {
        *failure = file.errorString();
        return false;
    }
    if (overLimit) {
        *failure = qt_error_string(ENOSPC);
        return false;
    }
    return true;
}

bool writeWhole(QFile &file, const QByteArray &bytes, QString *failure)
{
    if (!writeAt(file, 0, bytes, failure))
        return false;
    // Cut only once the new bytes stand: a file is never shorter than what it holds.
    if (file.size() != bytes.size() && !file.resize(bytes.size())) {
        *failure = file.errorString();
        return false;
    }
    return FileSync::file(file, failure);
}

} // namespace

bool InPlaceWrite::replaceContent(QFile &file, const QByteArray &bytes, QString *failure)
{
    // The file must stand at its start here, or old would hold only the tail and the restore would
    // lose the rest.
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *failure = file.errorString();
        return false;
    }
    if (writeWhole(file, bytes, failure))
        return true;
    QString restoreFailure;
    // The restore goes through the same writeWhole(). Its failure is added to the first reason
    // rather than put in its place.
    if (!writeWhole(file, old, &restoreFailure))
        *failure = InPlaceWrite::tr("%1; the old content could not be written back: %2")
                           .arg(*failure, restoreFailure);
    return false;
}

void InPlaceWrite::limitFileSizeForTesting(qint64 bytes)
{
    sizeLimitForTesting = bytes;
}
