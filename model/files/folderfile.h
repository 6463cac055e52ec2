#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QFileInfo;

// What stands at the path of a text file in a pictures folder, and so what the program may do
// with it. Folders come from archives, downloads and checkouts: a FIFO, socket, device or directory
// may stand where a text file should, and a symbolic link may lead anywhere. Only a regular file in
// the folder, or a link that resolves to one inside the folder, is ever read, written or removed.
class FolderFile
{
    Q_DECLARE_TR_FUNCTIONS(FolderFile)

public:
    enum Kind {
        Missing, // nothing there and no link: may be created
        Regular, // a regular file, or a link to one inside the folder: may be replaced or removed
        NotRegular,   // a FIFO, socket, device or directory, or a link to one
        LinksOutside, // a link that resolves, or would resolve, to a place outside the folder
        BrokenLink,   // a link inside the folder to nothing
    };

    // Looks without opening anything, so it never blocks.
    static Kind inspect(const QString &path);
    static Kind inspect(const QFileInfo &info);
    // The file that writing to the path changes: the path itself, or the regular file inside the
    // folder that its link resolves to. Empty unless the path is Regular or Missing; kind receives
    // what inspect() found.
    static QString writeTarget(const QString &path, Kind *kind);
    static QString writeTarget(const QFileInfo &info, Kind *kind);
    // Whether the file holds exactly these bytes; read without ever blocking.
    static bool holds(const QString &path, const QByteArray &bytes);
    // The regular files of the folder (links by their target, nothing hidden) whose names are not
    // valid in the system's file-name encoding, by their decoded names: encoded again, such a name
    // gives other bytes, so no path made from it reaches the file.
    static QStringList unencodableNames(const QString &folder);
    // Whether the path lies below the folder, every link of both resolved; the path's last part
    // need not exist. The folder is given resolved (QDir::canonicalPath()), as a walk through many
    // paths resolves it once; empty, it holds nothing.
    static bool liesInside(const QString &path, const QString &canonicalFolder);
    // Removes the name at the path: a file, or the link that stands there, never a link's target.
    // False, with the system's reason in failure when it is given, when the name stays.
    static bool remove(const QString &path, QString *failure = nullptr);

    // The reasons shown beside a file that was not read, written or removed; the details panel,
    // the checks, the folder summary, the bulk operations and skinmark-check all use these words.
    static QString reason(Kind kind);
    static QString unreadable();
    static QString readOnly();
    // A file that another program made while this one was about to create it.
    static QString alreadyExists();
    static QString unreadableName();
};
