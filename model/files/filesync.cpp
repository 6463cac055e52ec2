/*
 * Wraps the system calls that flush written files to disk, sync folders and file systems, and move
 * a temporary file onto its target, with separate Linux, other Unix and Windows branches. Every
 * function returns false or NotPlaced and puts the system's error text in failure. On Linux the
 * per-file sync is skipped because fileSystems() runs one syncfs() per folder afterwards, so a
 * batch is durable only once fileSystems() has been called after its last file.
 */
#include "filesync.h"

#include "folderfile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>

#if defined(Q_OS_UNIX)
#    include <fcntl.h>
#    include <unistd.h>
#elif defined(Q_OS_WIN)
#    include <io.h>
#    include <qt_windows.h>
#endif

namespace {

bool failed(QString *failure, const QString &reason)
{
    *failure = reason;
    return false;
}

#if defined(Q_OS_UNIX)
// Runs a sync call on the folder's own descriptor.
bool syncFolder(const QString &folder, int (*sync)(int), QString *failure)
{
    const int descriptor =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return failed(failure, qt_error_string(errno));
    // errno is saved before close(), which may overwrite it.
    const bool synced = sync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    return synced || failed(failure, qt_error_string(error));
}
#endif

} // namespace

bool FileSync::file(QFileDevice &file, QString *failure)
{
    // flush() hands Qt's buffer to the system before any sync, so the sync covers every written
    // byte.
    if (!file.flush())
        return failed(failure, file.errorString());
#if defined(Q_OS_LINUX)
    // One syncfs() of the file system covers every file written before it.
    return true;
#elif defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0 || failed(failure, qt_error_string(errno));
#elif defined(Q_OS_WIN)
    const int descriptor = file.handle();
    if (descriptor < 0)
        return failed(failure, file.errorString());
    // The C runtime descriptor from handle() is turned into the Windows handle that
    // FlushFileBuffers needs.
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)))
            || failed(failure, qt_error_string(int(GetLastError())));
#else
    return true;
#endif
}

bool FileSync::fileSystems(const QStringList &folders, QString *failure)
{
#if defined(Q_OS_LINUX)
    for (const QString &folder : folders) {
        if (!syncFolder(folder, ::syncfs, failure))
            return false;
    }
#else
    Q_UNUSED(folders)
    Q_UNUSED(failure)
#endif
    return true;
}

bool FileSync::replace(const QString &temporary, const QString &target, QString *failure)
{
#if defined(Q_OS_WIN)
    const QString from = QDir::toNativeSeparators(temporary);
    const QString to = QDir::toNativeSeparators(target);
    return MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()),
                       reinterpret_cast<const wchar_t *>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
            || failed(failure, qt_error_string(int(GetLastError())));
#else
    // std::rename replaces an existing target in one step on POSIX systems.
    return std::rename(QFile::encodeName(temporary).constData(),
                       QFile::encodeName(target).constData())
            == 0
            || failed(failure, qt_error_string(errno));
#endif
}

FileSync::Placement FileSync::place(const QString &temporary, const QString &target,
                                    QString *failure)
{
#if defined(Q_OS_WIN)
    const QString from = QDir::toNativeSeparators(temporary);
    const QString to = QDir::toNativeSeparators(target);
    // Without MOVEFILE_REPLACE_EXISTING the move refuses an existing target, which is reported as
    // TargetExists.
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()),
                    reinterpret_cast<const wchar_t *>(to.utf16()), MOVEFILE_WRITE_THROUGH))
        return Placed;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return TargetExists;
    failed(failure, qt_error_string(int(error)));
    return NotPlaced;
#else
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
#    if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // RENAME_NOREPLACE makes the rename fail with EEXIST instead of replacing; EINVAL or ENOSYS
    // fall through to the link path.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Placed;
    // File systems without the flag refuse it; a link refuses to replace everywhere.
    if (errno != EINVAL && errno != ENOSYS) {
        if (errno == EEXIST)
            return TargetExists;
        failed(failure, qt_error_string(errno));
        return NotPlaced;
    }
#    endif
    // link() fails with EEXIST when the target exists, so checking and placing are one step; the
    // temporary name is then removed, leaving the file under the target name only.
    if (::link(from.constData(), to.constData()) != 0) {
        if (errno == EEXIST)
            return TargetExists;
        failed(failure, qt_error_string(errno));
        return NotPlaced;
    }
    FolderFile::remove(temporary);
    return Placed;
#endif
}

bool FileSync::folder(const QString &folder, QString *failure)
{
#if defined(Q_OS_UNIX)
    // fsync on the folder's own descriptor makes its renamed or removed entries durable.
    return syncFolder(folder, ::fsync, failure);
#else
    // Windows keeps no separate entry list to sync: a replace writes through.
    Q_UNUSED(folder)
    Q_UNUSED(failure)
    return true;
#endif
}
