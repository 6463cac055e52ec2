#pragma once

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>

// Finds the pictures folders below a root: every folder named "pictures" in any letter case, and
// every folder that holds a PNG image beside its text file. A library comes from anywhere, so the
// walk enters each folder once (by device and inode), follows a link only to a folder inside the
// root, opens nothing but folders, and keeps the folders still to enter in a list instead of on
// the call stack, however deep they nest. Folders whose names begin with a dot are not entered.
class PicturesFolderFinder
{
    Q_DECLARE_TR_FUNCTIONS(PicturesFolderFinder)

public:
    using Found = std::function<void(const QString &folder)>;
    using Refused = std::function<void(const QString &folder, const QString &reason)>;

    explicit PicturesFolderFinder(const QString &root);

    // Why the root cannot be walked; empty when it can.
    static QString rootProblem(const QString &root);

    // Calls found for each pictures folder, a folder before those below it and each folder's
    // subfolders by name, and refused for each folder below the root that cannot be read, then
    // goes on. Paths begin with the root as given. Ends early once stop is set.
    void find(const Found &found, const Refused &refused,
              const std::atomic_bool *stop = nullptr) const;

private:
    QString m_root;
};
