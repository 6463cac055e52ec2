/*
 * Keeps the counts behind the folder's summary line and builds that line. add() counts an image
 * once, noting whether its text file was unreadable or missing, then hands over to update().
 * update() alone keeps imagesWithInvalidValues in step with the m_invalid set, so a record checked
 * again after an edit is never counted twice. text() joins the nonzero counts with a middle dot.
 */
#include "foldersummary.h"

#include "imagemetadata.h"
#include "lefttemporaries.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString counted(int count, const char *one, const char *many)
{
    // A count of exactly 1 takes the singular text; every other count takes the plural one.
    return QCoreApplication::translate("FolderSummary", count == 1 ? one : many).arg(count);
}

} // namespace

void FolderSummary::add(const ImageMetadata &record)
{
    ++images;
    // An unreadable text file is counted under its reason and not as missing, so an image lands in
    // at most one of the two counts.
    if (!record.textFileProblem().isEmpty())
        ++textFilesNotRead[record.textFileProblem()];
    else if (!record.hadTextFile())
        ++imagesWithoutTextFile;
    update(record);
}

void FolderSummary::update(const ImageMetadata &record)
{
    // Kontakt cannot use an image that is no PNG, whatever its values say.
    bool invalid = !record.pngHeader().isValid();
    // The loop stops at the first invalid property, and a header that is no PNG marks the image
    // invalid before any value is checked.
    for (int index = 0; index < PropertyRules::count && !invalid; ++index) {
        const ImageProperty property = PropertyRules::property(index);
        invalid = !PropertyRules::isValid(property, record.value(property));
    }
    // Nothing changes when the set already agrees with the new state, so calling update() twice
    // after one edit leaves the count as it was.
    if (invalid == m_invalid.contains(&record))
        return;
    if (invalid) {
        m_invalid.insert(&record);
        ++imagesWithInvalidValues;
    } else {
        m_invalid.remove(&record);
        --imagesWithInvalidValues;
    }
}

QString FolderSummary::text() const
{
    if (!loaded)
        return QCoreApplication::translate("FolderSummary", "No folder loaded");
    if (!folderProblem.isEmpty())
        return folderProblem;

    QStringList parts;
    parts.append(images == 0 ? QCoreApplication::translate("FolderSummary", "No images")
                             : counted(images, "%1 image", "%1 images"));
    if (imagesWithoutTextFile > 0)
        parts.append(QCoreApplication::translate("FolderSummary", "%1 without a text file")
                             .arg(imagesWithoutTextFile));
    for (auto it = textFilesNotRead.cbegin(); it != textFilesNotRead.cend(); ++it)
        parts.append(counted(it.value(), "%1 text file not read: %2", "%1 text files not read: %2")
                             .arg(it.key()));
    if (imagesWithInvalidValues > 0)
        parts.append(QCoreApplication::translate("FolderSummary", "%1 with invalid values")
                             .arg(imagesWithInvalidValues));
    if (textFilesWithoutImage > 0)
        parts.append(counted(textFilesWithoutImage, "%1 text file without an image",
                             "%1 text files without an image"));
    if (leftTemporaries > 0)
        parts.append(LeftTemporaries::summary(leftTemporaries));
    return parts.join(QStringLiteral(" \u00b7 "));
}
