#include "picturesfolderfinder.h"

#include "folderentries.h"
#include "foldernames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

namespace {

// What tells one folder from another whatever path leads there: "device:inode", or the canonical
// path where the system gives no inode. Empty, with the reason, when the folder cannot be entered.
QString identity(const QString &path, QString *reason)
{
#ifdef Q_OS_UNIX
    // A folder is opened as a folder, without waiting: whatever else stands there is refused.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        *reason = qt_error_string(errno);
        return QString();
    }
    struct stat status = {};
    const bool known = ::fstat(descriptor, &status) == 0;
    const int error = errno;
    ::close(descriptor);
    if (!known) {
        *reason = qt_error_string(error);
        return QString();
    }
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
#else
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isReadable()) {
        *reason = PicturesFolderFinder::tr("cannot be read");
        return QString();
    }
    return folder.canonicalFilePath();
#endif
}

bool inside(const QString &path, const QString &canonicalRoot)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QString prefix = canonicalRoot.endsWith(QLatin1Char('/'))
            ? canonicalRoot
            : canonicalRoot + QLatin1Char('/');
    return canonical == canonicalRoot || canonical.startsWith(prefix);
}

struct Listing
{
    QStringList subfolders;
    QStringList linkedFolders;
    bool picturesFolder = false;
};

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// One pass over a folder's entries: the subfolders to enter, and whether an image there has its
// text file.
Listing list(const QString &path, const QString &canonicalRoot)
{
    Listing listing;
    QSet<QString> files;
    QStringList imageTextFiles;
    FolderEntries::list(path, [&](const QString &name, FolderEntries::Type type) {
        switch (type) {
        case FolderEntries::Type::PlainFile:
        case FolderEntries::Type::LinkToFile:
            files.insert(name);
            if (FolderNames::isImage(name))
                imageTextFiles.append(FolderNames::textFileName(name));
            break;
        case FolderEntries::Type::Folder:
            listing.subfolders.append(name);
            break;
        case FolderEntries::Type::LinkToFolder:
            if (inside(joined(path, name), canonicalRoot))
                listing.linkedFolders.append(name);
            break;
        case FolderEntries::Type::Other:
            break;
        }
    });
    listing.picturesFolder =
            std::any_of(imageTextFiles.cbegin(), imageTextFiles.cend(),
                        [&files](const QString &textFile) { return files.contains(textFile); });
    FolderNames::sortByName(listing.subfolders);
    FolderNames::sortByName(listing.linkedFolders);
    return listing;
}

} // namespace

PicturesFolderFinder::PicturesFolderFinder(const QString &root)
    : m_root(root)
{ }

QString PicturesFolderFinder::rootProblem(const QString &root)
{
    QString reason;
    identity(root, &reason);
    return reason;
}

void PicturesFolderFinder::find(const Found &found, const Refused &refused,
                                const std::atomic_bool *stop) const
{
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    QSet<QString> entered;
    // Folders still to enter, the next one last. A folder reached by a link too is entered by its
    // own path: links are entered after every folder in their place.
    QStringList pending{ m_root };
    QStringList linked;
    while ((!pending.isEmpty() || !linked.isEmpty()) && !(stop && stop->load())) {
        if (pending.isEmpty()) {
            std::reverse(linked.begin(), linked.end());
            pending.swap(linked);
        }
        const QString folder = pending.takeLast();
        QString reason;
        const QString id = identity(folder, &reason);
        if (id.isEmpty()) {
            refused(folder, reason);
            continue;
        }
        if (entered.contains(id))
            continue;
        entered.insert(id);

        const Listing listing = list(folder, canonicalRoot);
        if (listing.picturesFolder
            || QDir(folder).dirName().compare(QLatin1String("pictures"), Qt::CaseInsensitive) == 0)
            found(folder);
        for (auto name = listing.subfolders.crbegin(); name != listing.subfolders.crend(); ++name)
            pending.append(joined(folder, *name));
        for (const QString &name : listing.linkedFolders)
            linked.append(joined(folder, name));
    }
}
