/*
 * Walks the folders below a root depth first, without recursion, and reports the pictures folders
 * it meets. Each folder is entered through FolderIdentity::entering() and skipped if its identity
 * was entered before. It is then listed once by list(), which sorts entries into subfolders, links
 * to folders inside the root, and files, and decides whether some image there has its text file
 * beside it. Plain subfolders go on pending, and links wait in linked until pending runs dry.
 */
#include "picturesfolderfinder.h"

#include "folderentries.h"
#include "folderfile.h"
#include "folderidentity.h"
#include "foldernames.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

struct Listing
{
    QStringList subfolders;
    QStringList linkedFolders;
    bool picturesFolder = false;
};

QString joined(const QString &folder, const QString &name)
{
    // Avoids a doubled slash when the folder path already ends in one, as a root of "/" does.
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
            // A link to a folder is kept only when FolderFile::liesInside() holds for it against
            // the root's canonical path; any other is never entered.
            if (FolderFile::liesInside(joined(path, name), canonicalRoot))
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
    // The identity is thrown away. Only the reason matters, and entering() sets it only on
    // failure.
    FolderIdentity::entering(root, &reason);
    return reason;
}

void PicturesFolderFinder::find(const Found &found, const Refused &refused,
                                const std::atomic_bool *stop) const
{
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    QSet<FolderIdentity> entered;
    // Folders still to enter, the next one last. A folder reached by a link too is entered by its
    // own path: links are entered after every folder in their place.
    QStringList pending{ m_root };
    QStringList linked;
    // The stop flag is checked once per folder, so a stop waits at most for the current folder's
    // listing.
    while ((!pending.isEmpty() || !linked.isEmpty()) && !(stop && stop->load())) {
        // Reversing linked before the swap makes takeLast() enter links in the order they were
        // found.
        if (pending.isEmpty()) {
            std::reverse(linked.begin(), linked.end());
            pending.swap(linked);
        }
        const QString folder = pending.takeLast();
        QString reason;
        const FolderIdentity id = FolderIdentity::entering(folder, &reason);
        if (!id.isKnown()) {
            refused(folder, reason);
            continue;
        }
        // A folder met again, through a link or a second path, is skipped once its identity is
        // read.
        if (entered.contains(id))
            continue;
        entered.insert(id);

        const Listing listing = list(folder, canonicalRoot);
        if (listing.picturesFolder
            || QDir(folder).dirName().compare(QLatin1String("pictures"), Qt::CaseInsensitive) == 0)
            found(folder);
        // Subfolders are pushed in reverse name order so takeLast() enters them by name. For "a"
        // and "b", "b" goes on first and "a" comes off next.
        for (auto name = listing.subfolders.crbegin(); name != listing.subfolders.crend(); ++name)
            pending.append(joined(folder, *name));
        for (const QString &name : listing.linkedFolders)
            linked.append(joined(folder, name));
    }
}
