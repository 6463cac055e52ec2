#include "picturesfolder.h"

#include "imagemetadata.h"

#include <QDir>
#include <QSet>

QFileInfoList PicturesFolder::images(const QString &dir, const QStringList &nameFilters)
{
    return QDir(dir).entryInfoList(nameFilters, QDir::Files);
}

QFileInfoList PicturesFolder::textFilesWithoutImage(const QString &dir, const QFileInfoList &images)
{
    QSet<QString> claimed;
    for (const QFileInfo &image : images)
        claimed.insert(ImageMetadata::displayName(image) + QStringLiteral(".txt"));

    QFileInfoList orphans;
    const QFileInfoList textFiles =
            QDir(dir).entryInfoList({ QStringLiteral("*.txt") }, QDir::Files);
    for (const QFileInfo &textFile : textFiles) {
        if (!claimed.contains(textFile.fileName()))
            orphans.append(textFile);
    }
    return orphans;
}
