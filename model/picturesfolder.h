#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// What a pictures folder holds: its PNG images, and the text files that belong to none of them.
// The folder is listed once, for both.
class PicturesFolder
{
public:
    static QStringList imageNameFilters() { return { QStringLiteral("*.png") }; }

    explicit PicturesFolder(const QString &dir,
                            const QStringList &nameFilters = imageNameFilters());

    // Regular files matching the filters in any letter case, by name ignoring case.
    QFileInfoList images() const { return m_images; }
    // ".txt" files in any letter case whose name matches no image's text file.
    QFileInfoList textFilesWithoutImage() const;

private:
    QFileInfoList m_images;
    QFileInfoList m_textFiles;
};
