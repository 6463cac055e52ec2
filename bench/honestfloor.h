#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The least any program must do to load or write a pictures folder, in plain POSIX calls with no
// library in between, to set budgets against. The old floor through QDir and QFile is kept to
// show how much a library's own bookkeeping costs.
class HonestFloor
{
public:
    // Lists the folder once, reads each PNG's signature and header chunk (33 bytes) and each text
    // file whole.
    static void load(const QByteArray &folder);
    // The same in every folder below root, found by walking it: a library's floor.
    static void loadTree(const QByteArray &root);
    // The same through QDir and QFile, as the benchmark measured before.
    static void qtIo(const QString &folder);
    // Writes each file to a temporary beside it and renames it into place, with no sync.
    static void write(const QByteArray &folder, const std::vector<QByteArray> &fileNames,
                      const QByteArray &content);
};
