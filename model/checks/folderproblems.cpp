/*
 * Counts one pictures folder into a FolderSummary without building a table. The folder listing
 * supplies the count of text files without an image and of leftover temporaries. Each image then
 * becomes a record that is checked and added to the summary. Records are gathered into runs of
 * case-insensitively equal file names, so SharedTextFiles::mark() sees every image of a run before
 * any of them is checked.
 */
#include "folderproblems.h"

#include "imagechecks.h"
#include "imagemetadata.h"
#include "picturesfolder.h"
#include "sharedtextfiles.h"

#include <QSharedPointer>

FolderSummary FolderProblems::count(const QString &folder, const std::atomic_bool *stop)
{
    FolderSummary counted;
    const PicturesFolder listing(folder);
    counted.textFilesWithoutImage = listing.textFilesWithoutImage().size();
    counted.leftTemporaries = listing.leftTemporaries().size();
    const QFileInfoList images = listing.images();
    // Images that share a text file sort side by side and are told so together.
    QList<QSharedPointer<ImageMetadata>> alike;
    const auto countAlike = [&counted, &alike] {
        SharedTextFiles::mark(alike);
        for (const QSharedPointer<ImageMetadata> &record : qAsConst(alike))
            counted.add(*record, ImageChecks::findings(*record));
        alike.clear();
    };
    for (const QFileInfo &image : images) {
        // The check comes before each image is taken, so a stop returns without counting the
        // current, unfinished run.
        if (stop && stop->load())
            return counted;
        // A differing name closes the run that is collecting. The comparison uses the same
        // case-insensitive rule as the grouping.
        if (!alike.isEmpty()
            && alike.last()->imageFileInfo().fileName().compare(image.fileName(),
                                                                Qt::CaseInsensitive)
                    != 0)
            countAlike();
        alike.append(QSharedPointer<ImageMetadata>::create(image));
    }
    // The last run has no following name to close it, so it is counted here. With no images at
    // all, the run is empty and adds nothing.
    countAlike();
    return counted;
}
