#pragma once

#include <QCoreApplication>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

// Temporaries that a write cut short (a crash, a kill, a power cut) left beside their text files.
// Every temporary the program makes is named by one pattern, so that those left over are found,
// reported and removed, and never taken for a text file.
class LeftTemporaries
{
    Q_DECLARE_TR_FUNCTIONS(LeftTemporaries)

public:
    // A new temporary's name beside its target, told apart from others by the number: the target's
    // name with a marker, or a short name of the program's own where that would be too long.
    static QString nameFor(const QString &target, quint32 number);
    static bool isTemporary(const QString &fileName);
    // "3 temporary files left by an interrupted write"
    static QString summary(int count);
    // Removes the files, or the links that stand for them, never a link's target; the paths that
    // could not be removed come back, each with its reason.
    static QStringList remove(const QFileInfoList &files);
};
