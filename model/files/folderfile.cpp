/*
 * Decides what stands at a path before the program reads, writes or removes it. inspect() sorts
 * the path into a Kind using QFileInfo alone. For a link, liesInside() checks that its resolved
 * target stays below the link's own resolved folder. writeTarget() turns a Kind into the path to
 * write, and reason() turns it into the words shown for a refusal. holds(), remove() and
 * unencodableNames() hand their work to RegularFile, unlink() and FolderEntries.
 */
#include "folderfile.h"

#include "folderentries.h"
#include "regularfile.h"
#include "textencoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#    include <unistd.h>
#endif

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

    // The boundary is the link's own folder, resolved. A link in /p/a that leads to /p/b/x gives
    // LinksOutside, even though both lie under /p.
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    // exists() follows the link, so false here means its target is missing; where that target
    // would lie decides between BrokenLink and LinksOutside.
    if (!info.exists())
        return liesInside(info.symLinkTarget(), folder) ? BrokenLink : LinksOutside;
    if (!info.isFile())
        return NotRegular;
    return liesInside(info.canonicalFilePath(), folder) ? Regular : LinksOutside;
}

bool FolderFile::liesInside(const QString &path, const QString &canonicalFolder)
{
    if (canonicalFolder.isEmpty())
        return false;
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    // A path whose last part is missing has no canonical form. Its parent is resolved instead and
    // the name joined on; with no parent either, the path is only cleaned.
    if (canonical.isEmpty()) {
        const QString parent = QDir(info.absolutePath()).canonicalPath();
        canonical = parent.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                     : QDir(parent).filePath(info.fileName());
    }
    // The folder itself is not inside it; everything is inside the root of the file system.
    const QString prefix = canonicalFolder.endsWith(QLatin1Char('/'))
            ? canonicalFolder
            : canonicalFolder + QLatin1Char('/');
    // With folder /pics the prefix is /pics/: /pics/a.txt passes, while /pics itself and
    // /picsx/a.txt fail.
    return canonical.size() > prefix.size() && canonical.startsWith(prefix);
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
    // NotRegular, LinksOutside and BrokenLink give an empty path, so callers test for it and look
    // at kind for the reason.
    default:
        return QString();
    }
}

bool FolderFile::holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Sizes are compared first so that a file of another size is never read. Asking for one byte
    // more than expected catches a file that grew after size() was taken.
    if (RegularFile::openForReading(file) != RegularFile::Opened || file.size() != bytes.size())
        return false;
    return file.read(bytes.size() + 1) == bytes;
}

QStringList FolderFile::unencodableNames(const QString &folder)
{
    QStringList names;
    // Only plain files and links to files are kept; folders and other entries with such names are
    // dropped.
    const auto regularFile = [&names](const QString &name, FolderEntries::Type type) {
        if (type == FolderEntries::Type::PlainFile || type == FolderEntries::Type::LinkToFile)
            names.append(name);
    };
    FolderEntries::listUnreadableNames(folder, regularFile);
    return names;
}

bool FolderFile::remove(const QString &path, QString *failure)
{
#ifdef Q_OS_UNIX
    // unlink() removes the name, a link's own among them, and never follows one.
    if (::unlink(TextEncoding::encodeFileName(path).constData()) == 0)
        return true;
    // errno is read straight after unlink() fails, before another call can change it.
    if (failure)
        *failure = qt_error_string(errno);
    return false;
#else
    QFile file(path);
    if (file.remove())
        return true;
    if (failure)
        *failure = file.errorString();
    return false;
#endif
}

QString FolderFile::reason(Kind kind)
{
    // Missing and Regular allow the action, so they fall to the default and have no reason.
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
