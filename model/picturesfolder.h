#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// What a pictures folder holds: its PNG images, and the text files that belong to none of them.
class PicturesFolder
{
public:
    static QStringList imageNameFilters() { return { QStringLiteral("*.png") }; }
    // Regular files matching the filters in any letter case, by name ignoring case.
    static QFileInfoList images(const QString &dir,
                                const QStringList &nameFilters = imageNameFilters());
    // ".txt" files in any letter case whose name matches no image's text file.
    static QFileInfoList textFilesWithoutImage(const QString &dir, const QFileInfoList &images);
};
