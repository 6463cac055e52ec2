#pragma once

#include <QString>
#include <QStringList>

// A sample library as makers keep one, with the traps a downloaded one may hold: instruments
// nested in instruments, "Pictures" and "pictures", PNGs without text files, a link loop, a link
// out of the library, a FIFO and a directory where a text file should be.
class LibraryTree
{
public:
    // Writes the library into root; outside is a folder beside it, reached only by a link.
    static void write(const QString &root, const QString &outside);
    // The pictures folders below root, relative to it, in the order they are found.
    static QStringList picturesFolders();
    // The folder whose knob.txt is a directory.
    static QString blockedFolder() { return QStringLiteral("Drums/Resources/pictures"); }

    // Nests the given number of folders of the given name below root, with a pictures folder at
    // the given depth; made relative to each parent, since the whole path outgrows what the
    // system takes.
    static bool writeDeep(const QString &root, int depth, int picturesDepth, const QString &name);
    // Removes a tree of any depth.
    static void removeDeep(const QString &root);
};
