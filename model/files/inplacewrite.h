#pragma once

#include <QCoreApplication>

class QByteArray;
class QFile;
class QString;

// Rewrites a text file where it stands, for one that cannot be replaced by a new file: its folder
// takes no new files, or the file has other names that must see the new bytes too. The old bytes
// survive any failure: they are kept in memory, the file is never emptied first (new bytes are
// written over the old, then the rest is cut off), and after any failure the old bytes are
// written back.
class InPlaceWrite
{
    Q_DECLARE_TR_FUNCTIONS(InPlaceWrite)

public:
    // The file is open for reading and writing, unbuffered, at its start.
    static bool replaceContent(QFile &file, const QByteArray &bytes, QString *failure);

    // For tests: a write that would reach past this many bytes of the file fails there, as on a
    // full disk that still holds the blocks a file already has. A negative limit turns it off.
    static void limitFileSizeForTesting(qint64 bytes);
};
