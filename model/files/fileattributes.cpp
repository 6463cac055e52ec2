/*
 * Carries the owner, group and, on Linux, extended attributes of an existing file over to a newly
 * opened file, and reports whether a path has more than one hard link. Refusals that mean the
 * process or the file system cannot keep an attribute are passed over, while any other error stops
 * the copy with its message. Systems other than Unix copy nothing and report no other names.
 */
#include "fileattributes.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>

#ifdef Q_OS_UNIX
#    include <sys/stat.h>
#    include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#    include <sys/xattr.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Refusals that mean the process or the file system cannot keep this, not that writing failed.
bool cannotBeKept(int error)
{
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP;
}

// Always returns false, so a caller can write "return ok || failed(failure, errno)" in one
// expression.
bool failed(QString *failure, int error)
{
    *failure = qt_error_string(error);
    return false;
}
#endif

#ifdef Q_OS_LINUX
bool copyExtendedAttributes(const QByteArray &from, int to, QString *failure)
{
    // A size query comes first: zero means there are no attributes to copy, and a positive size
    // sets the buffer that the second call fills.
    const ssize_t listSize = ::listxattr(from.constData(), nullptr, 0);
    if (listSize <= 0)
        return listSize == 0 || cannotBeKept(errno) || failed(failure, errno);
    QByteArray names(int(listSize), '\0');
    const ssize_t listed = ::listxattr(from.constData(), names.data(), size_t(names.size()));
    if (listed < 0)
        return cannotBeKept(errno) || failed(failure, errno);
    for (const QByteArray &name : names.left(int(listed)).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t valueSize = ::getxattr(from.constData(), name.constData(), nullptr, 0);
        // An attribute that cannot be read, or that vanished since the listing, is skipped rather
        // than failing the copy.
        if (valueSize < 0)
            continue;
        QByteArray value(int(valueSize), '\0');
        const ssize_t got =
                ::getxattr(from.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0)
            continue;
        if (::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0
            && !cannotBeKept(errno))
            return failed(failure, errno);
    }
    return true;
}
#endif

} // namespace

bool FileAttributes::copy(const QFileInfo &existing, QFile &newFile, QString *failure)
{
#ifdef Q_OS_UNIX
    const QByteArray from = QFile::encodeName(existing.absoluteFilePath());
    const int to = newFile.handle();
    struct stat made = {};
    if (::fstat(to, &made) != 0)
        return failed(failure, errno);
    const uid_t owner = existing.ownerId();
    const gid_t group = existing.groupId();
    // fchown is called only when the owner or group differ, so a file that already matches needs
    // no privilege.
    if ((made.st_uid != owner || made.st_gid != group) && ::fchown(to, owner, group) != 0
        && !cannotBeKept(errno))
        return failed(failure, errno);
#    ifdef Q_OS_LINUX
    return copyExtendedAttributes(from, to, failure);
#    else
    return true;
#    endif
#else
    Q_UNUSED(existing)
    Q_UNUSED(newFile)
    Q_UNUSED(failure)
    return true;
#endif
}

bool FileAttributes::hasOtherNames(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
            && status.st_nlink > 1;
#else
    Q_UNUSED(path)
    return false;
#endif
}
