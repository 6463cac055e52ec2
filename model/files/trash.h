#pragma once

#include <QCoreApplication>
#include <QString>

// The desktop's trash, where removed text files go so that a mistake can be undone from the file
// manager. On Linux and the other free desktops the program keeps the home trash itself, as the
// freedesktop.org specification lays it out: every part is opened without following a link, a
// record is never overwritten, and a trash that cannot take the file leaves it where it is.
class Trash
{
    Q_DECLARE_TR_FUNCTIONS(Trash)

public:
    // Whether the files of the folder can be moved to a trash on this desktop: one whose parts are
    // real folders the program can write into (or can make), on the folder's file system. Without
    // one, removing deletes.
    static bool isAvailable(const QString &folder);
    // Moves the file, or the link that stands there, to the trash; false with the reason when it
    // stays where it is.
    static bool move(const QString &path, QString *failure);
};
