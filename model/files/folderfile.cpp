#include "folderfile.h"

#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#    include <dirent.h>
#    include <sys/stat.h>
#endif

namespace {

// Whether a path lies in the folder or below it, after resolving every link of the folder's own
// path. The path's last part need not exist.
bool liesInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QDir(folder).canonicalPath();
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString parent = QDir(info.absolutePath()).canonicalPath();
        canonical = parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                     : QDir(parent).filePath(info.fileName());
    }
    return !canonicalFolder.isEmpty() && canonical.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

FolderFile::Kind FolderFile::inspect(const QString &path)
{
    return inspect(QFileInfo(path));
}

FolderFile::Kind FolderFile::inspect(const QFileInfo &info)
{
    if (!info.isSymLink()) {
        if (!info.exists())
            return Missing;
        return info.isFile() ? Regular : NotRegular;
    }

    const QString folder = info.absolutePath();
    if (!info.exists())
        return liesInside(info.symLinkTarget(), folder) ? BrokenLink : LinksOutside;
    if (!info.isFile())
        return NotRegular;
    return liesInside(info.canonicalFilePath(), folder) ? Regular : LinksOutside;
}

QString FolderFile::writeTarget(const QString &path, Kind *kind)
{
    return writeTarget(QFileInfo(path), kind);
}

QString FolderFile::writeTarget(const QFileInfo &info, Kind *kind)
{
    *kind = inspect(info);
    switch (*kind) {
    case Missing:
        return info.filePath();
    case Regular:
        // Writing through the link would be the same; naming the target says what changes.
        return info.isSymLink() ? info.canonicalFilePath() : info.filePath();
    default:
        return QString();
    }
}

bool FolderFile::holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened || file.size() != bytes.size())
        return false;
    return file.read(bytes.size() + 1) == bytes;
}

QStringList FolderFile::unencodableNames(const QString &folder)
{
    QStringList names;
#ifdef Q_OS_UNIX
    DIR *listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray bytes(entry->d_name);
        const QString name = QFile::decodeName(bytes);
        struct stat status = {};
        if (bytes.startsWith('.') || QFile::encodeName(name) == bytes
            || ::fstatat(::dirfd(listing), entry->d_name, &status, 0) != 0
            || !S_ISREG(status.st_mode))
            continue;
        names.append(name);
    }
    ::closedir(listing);
#else
    Q_UNUSED(folder)
#endif
    return names;
}

QString FolderFile::reason(Kind kind)
{
    switch (kind) {
    case NotRegular:
        return tr("not a regular file");
    case LinksOutside:
        return tr("links outside the folder");
    case BrokenLink:
        return tr("links to a missing file");
    default:
        return QString();
    }
}

QString FolderFile::unreadable()
{
    return tr("unreadable");
}

QString FolderFile::readOnly()
{
    return tr("read-only");
}

QString FolderFile::alreadyExists()
{
    return tr("already exists");
}

QString FolderFile::unreadableName()
{
    return tr("the name cannot be read in this system's encoding");
}
