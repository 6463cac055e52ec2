/*
 * Lists the entries of a folder and classes each as a plain file, a folder, a link to either, or
 * other, calling the given function once per entry. On Unix it reads the directory directly,
 * skipping every name that starts with a dot and decoding each raw name; listUnreadableNames keeps
 * only names whose decoding does not encode back to the same bytes. Elsewhere QDirIterator lists
 * the entries, and no name counts as unreadable.
 */
#include "folderentries.h"

#include "textencoding.h"

#include <QDirIterator>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#    include <dirent.h>
#    include <fcntl.h>
#    include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// Where the entry's link leads; what a link to nothing or a loop leads to is nothing here.
FolderEntries::Type target(int folder, const char *name, FolderEntries::Type file,
                           FolderEntries::Type subfolder)
{
    struct stat status = {};
    // Flags 0 follow the link, so a dangling link or a loop fails and counts as Other.
    if (::fstatat(folder, name, &status, 0) != 0)
        return FolderEntries::Type::Other;
    if (S_ISREG(status.st_mode))
        return file;
    return S_ISDIR(status.st_mode) ? subfolder : FolderEntries::Type::Other;
}

FolderEntries::Type typeOf(int folder, const dirent *entry)
{
    using Type = FolderEntries::Type;
    // d_type saves a stat call when the file system fills it in; DT_UNKNOWN falls back to fstatat
    // without following links.
    switch (entry->d_type) {
    case DT_REG:
        return Type::PlainFile;
    case DT_DIR:
        return Type::Folder;
    case DT_LNK:
        return target(folder, entry->d_name, Type::LinkToFile, Type::LinkToFolder);
    case DT_UNKNOWN: {
        struct stat status = {};
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return Type::Other;
        if (S_ISLNK(status.st_mode))
            return target(folder, entry->d_name, Type::LinkToFile, Type::LinkToFolder);
        if (S_ISREG(status.st_mode))
            return Type::PlainFile;
        return S_ISDIR(status.st_mode) ? Type::Folder : Type::Other;
    }
    default:
        return Type::Other;
    }
}
#endif

enum class Names { All, UnreadableOnly };

void listEntries(const QString &folder, Names names, const FolderEntries::Each &each)
{
#ifdef Q_OS_UNIX
    DIR *listing = ::opendir(TextEncoding::encodeFileName(folder).constData());
    if (!listing)
        return;
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = TextEncoding::decodeFileName(entry->d_name);
        // A name that does not round-trip through the encoding cannot be shown faithfully; with
        // UnreadableOnly every other name is skipped.
        if (names == Names::UnreadableOnly && TextEncoding::encodeFileName(name) == entry->d_name)
            continue;
        // dirfd gives the open listing's descriptor, so fstatat resolves each name relative to
        // this folder.
        each(name, typeOf(::dirfd(listing), entry));
    }
    ::closedir(listing);
#else
    using Type = FolderEntries::Type;
    if (names == Names::UnreadableOnly)
        return;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const bool link = entry.isSymLink();
        if (entry.isFile())
            each(entry.fileName(), link ? Type::LinkToFile : Type::PlainFile);
        else if (entry.isDir())
            each(entry.fileName(), link ? Type::LinkToFolder : Type::Folder);
        else
            each(entry.fileName(), Type::Other);
    }
#endif
}

} // namespace

void FolderEntries::list(const QString &folder, const Each &each)
{
    listEntries(folder, Names::All, each);
}

void FolderEntries::listUnreadableNames(const QString &folder, const Each &each)
{
    listEntries(folder, Names::UnreadableOnly, each);
}
