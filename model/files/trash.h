#pragma once

#include <QCoreApplication>
#include <QString>

// The desktop's trash, where removed text files go so that a mistake can be undone from the file
// manager.
class Trash
{
    Q_DECLARE_TR_FUNCTIONS(Trash)

public:
    // Whether files can be moved to a trash on this desktop. Without one, removing deletes.
    static bool isAvailable();
    // Moves the file, or the link that stands there, to the trash; false with the reason when it
    // stays where it is.
    static bool move(const QString &path, QString *failure);
};
