#include "folderproblems.h"

#include "imagechecks.h"
#include "imagemetadata.h"
#include "picturesfolder.h"
#include "sharedtextfiles.h"

#include <QSharedPointer>

FolderProblems FolderProblems::count(const QString &folder, const std::atomic_bool *stop)
{
    FolderProblems counted;
    const PicturesFolder listing(folder);
    const QFileInfoList images = listing.images();
    counted.images = images.size();
    // Images that share a text file sort side by side and are told so together.
    QList<QSharedPointer<ImageMetadata>> alike;
    const auto countAlike = [&counted, &alike] {
        SharedTextFiles::mark(alike);
        for (const QSharedPointer<ImageMetadata> &record : qAsConst(alike)) {
            if (!ImageChecks::findings(*record).isEmpty())
                ++counted.problems;
        }
        alike.clear();
    };
    for (const QFileInfo &image : images) {
        if (stop && stop->load())
            return counted;
        if (!alike.isEmpty()
            && alike.last()->imageFileInfo().fileName().compare(image.fileName(),
                                                                Qt::CaseInsensitive)
                    != 0)
            countAlike();
        alike.append(QSharedPointer<ImageMetadata>::create(image));
    }
    countAlike();
    counted.problems += listing.textFilesWithoutImage().size();
    if (!listing.leftTemporaries().isEmpty())
        ++counted.problems;
    return counted;
}
