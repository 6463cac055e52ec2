#pragma once

#include <QByteArray>

class QFile;
class QString;

// Opens a file of a pictures folder without ever blocking. Folders come from downloads and
// archives, so a FIFO, socket, device or directory may stand where a file should: only a regular
// file (a link counts by its target) is opened, and one swapped for a FIFO between the check and
// the open is refused instead of waited on.
class RegularFile
{
public:
    enum Status { Opened, Missing, NotRegular, Unreadable };

    // Opens the file, whose name is set, read-only; on any other status it stays closed.
    static Status openForReading(QFile &file);
    // Opens the file for reading and writing, unbuffered, so that every write reports its own
    // failure; nothing is emptied. Unreadable stands for any refusal, whose reason goes to failure.
    static Status openForUpdating(QFile &file, QString *failure);

    enum Links { FollowLinks, RefuseLinks };
    // What one read of a file found: at most the bytes asked for, and the size and modification
    // time of the file that was opened, not of whatever the path names a moment later.
    struct Contents
    {
        Status status = Missing;
        // With RefuseLinks, the path was a link and nothing was opened.
        bool link = false;
        QByteArray bytes;
        qint64 size = -1;
        qint64 modifiedMs = 0;
    };
    // Whether the file is looked at before it is opened, or a listing of its folder saw a regular
    // file that is no link there a moment ago.
    enum Look { LookFirst, ListedPlainFile };
    // Opens, reads and closes the file at once, with as few calls to the system as it takes.
    static Contents read(const QString &path, qint64 maxBytes, Links links = FollowLinks,
                         Look look = LookFirst);
};
