#pragma once

#include <QString>
#include <QStringList>

class QFileDevice;

// What makes written text files last through a power cut, in as few syncs as the system allows.
// Linux syncs a whole file system with one call, so a batch of files costs one sync; elsewhere
// each file is synced on its own before it is closed. Every call says why it failed.
class FileSync
{
public:
    // Before a written file is closed: syncs it, unless one sync of its file system follows.
    static bool file(QFileDevice &file, QString *failure);
    // Once every file of a batch is written: syncs the file systems that hold these folders,
    // where that is how files are synced.
    static bool fileSystems(const QStringList &folders, QString *failure);
    enum Placement { Placed, TargetExists, NotPlaced };
    // Puts the temporary in place of the target in one step, replacing what was there.
    static bool replace(const QString &temporary, const QString &target, QString *failure);
    // Puts the temporary at the target's name only while nothing stands there: a file that
    // another program made there in the meantime is never replaced.
    static Placement place(const QString &temporary, const QString &target, QString *failure);
    // After files of a folder were renamed or removed: syncs the folder's own entries.
    static bool folder(const QString &folder, QString *failure);
};
