#pragma once

#include <QCoreApplication>
#include <QString>

// A path handed to the program from outside (its command line, a drop): a pictures folder, or a
// PNG image whose folder is opened with the image selected. Decided from the file's type alone;
// nothing is opened or read.
class OpenTarget
{
    Q_DECLARE_TR_FUNCTIONS(OpenTarget)

public:
    // Opens nothing, as when no path was handed in.
    OpenTarget() = default;
    static OpenTarget fromPath(const QString &path);

    // Whether there is a folder to open.
    bool isValid() const { return !folderPath.isEmpty(); }
    // Absolute, with the path's own form of any link kept.
    QString folder() const { return folderPath; }
    // The image to select, empty for a folder.
    QString imageName() const { return fileName; }
    // Why the path cannot be opened, naming it.
    QString error() const { return problem; }

private:
    QString folderPath;
    QString fileName;
    QString problem;
};
