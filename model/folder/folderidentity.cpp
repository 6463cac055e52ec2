#include "folderidentity.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#    include <sys/stat.h>
#endif

FolderIdentity FolderIdentity::of(const QString &path)
{
    FolderIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status = {};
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

bool FolderIdentity::sameAs(const FolderIdentity &other) const
{
    if (!m_known || !other.m_known)
        return true;
    return m_device == other.m_device && m_inode == other.m_inode;
}
