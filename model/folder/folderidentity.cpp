/*
 * Tells folders apart by what they are rather than by the path used: on Unix by the device and
 * inode that stat or fstat report, elsewhere by the canonical path. of() follows links and leaves
 * the identity unknown for anything that is no folder. entering() opens the path as a directory
 * first and hands back the system's reason when it cannot. sameAs() lets an unknown side match
 * anything, while operator== and qHash use every field, so identities can key a QSet.
 */
#include "folderidentity.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <cerrno>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

FolderIdentity FolderIdentity::of(const QString &path)
{
    FolderIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status = {};
    // An empty path is refused before stat runs, and a path that exists but is no folder also
    // leaves the identity unknown, with zeros in it.
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0
        && S_ISDIR(status.st_mode)) {
        identity.m_device = quint64(status.st_dev);
        identity.m_inode = quint64(status.st_ino);
        identity.m_known = true;
    }
#else
    Q_UNUSED(path)
#endif
    return identity;
}

FolderIdentity FolderIdentity::entering(const QString &path, QString *reason)
{
    FolderIdentity identity;
#ifdef Q_OS_UNIX
    // O_DIRECTORY makes the open fail on anything that is not a folder. The descriptor is held
    // only long enough for fstat.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *reason = qt_error_string(errno);
        return identity;
    }
    struct stat status = {};
    const bool known = ::fstat(descriptor, &status) == 0;
    // errno is saved before close, which may change it, so the reason given is the one fstat left.
    const int error = errno;
    ::close(descriptor);
    if (!known) {
        *reason = qt_error_string(error);
        return identity;
    }
    identity.m_device = quint64(status.st_dev);
    identity.m_inode = quint64(status.st_ino);
#else
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isReadable()) {
        *reason = tr("cannot be read");
        return identity;
    }
    identity.m_canonicalPath = folder.canonicalFilePath();
#endif
    identity.m_known = true;
    return identity;
}

bool FolderIdentity::sameAs(const FolderIdentity &other) const
{
    if (!m_known || !other.m_known)
        return true;
    return *this == other;
}

bool FolderIdentity::operator==(const FolderIdentity &other) const
{
    return m_known == other.m_known && m_device == other.m_device && m_inode == other.m_inode
            && m_canonicalPath == other.m_canonicalPath;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
size_t qHash(const FolderIdentity &identity, size_t seed)
#else
uint qHash(const FolderIdentity &identity, uint seed)
#endif
{
    // Every field that operator== compares feeds the hash, so identities that compare equal always
    // hash alike.
    return qHash(identity.m_device, seed) ^ qHash(identity.m_inode * 31u, seed)
            ^ qHash(identity.m_canonicalPath, seed);
}
