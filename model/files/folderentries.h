#pragma once

#include <QString>

#include <functional>

// The entries of a folder as the system lists them, with the type that comes with each name, so
// that only links (and the entries of a file system that gives no type) cost a look of their own.
// Hidden entries, whose names begin with a dot, are left out as QDir leaves them out. Every listing
// of a folder goes through here, so that every part of the program decodes names alike.
class FolderEntries
{
public:
    enum class Type { PlainFile, LinkToFile, Folder, LinkToFolder, Other };
    using Each = std::function<void(const QString &name, Type type)>;

    // Calls each for every entry; nothing when the folder cannot be read. Names that the system's
    // encoding cannot read are given as it decodes them.
    static void list(const QString &folder, const Each &each);
    // The same for the entries whose names the system's encoding cannot read alone: encoded again,
    // such a decoded name gives other bytes, so no path made from it reaches the entry. None where
    // the system lists names as text rather than bytes.
    static void listUnreadableNames(const QString &folder, const Each &each);
};
