/*
 * Tallies the images of a folder by state as they are added, recounts one after an edit, and
 * renders the tallies as one line. add() puts each image into at most one of the image counts.
 * update() moves only records whose text file was read between the problem and hint sets, and uses
 * their addresses to tell whether they were already counted. withProblems() and text() only read
 * the counts.
 */
#include "foldersummary.h"

#include "imagemetadata.h"
#include "lefttemporaries.h"
#include "plural.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Translating with a count fills %n and selects the plural form for that count.
QString counted(const char *text, int count)
{
    return QCoreApplication::translate("FolderSummary", text, nullptr, count);
}

} // namespace

void FolderSummary::add(const ImageMetadata &record, const QList<ImageFinding> &findings)
{
    ++images;
    // The order of the branches ranks the states: an unread text file outranks a missing one,
    // which outranks findings, so an image lands in one count only. An image with a text file and
    // no findings is counted only in images.
    if (!record.textFileProblem().isEmpty()) {
        ++textFilesNotRead[record.textFileProblem()];
    } else if (!record.hadTextFile()) {
        ++imagesWithoutTextFile;
    } else if (!findings.isEmpty()) {
        // Counted without asking the sets: a record counted and let go before this one, as
        // skinmark-check and the library let theirs go, may have had its address.
        if (ImageFinding::anyProblem(findings)) {
            m_problems.insert(&record);
            ++imagesWithProblems;
        } else {
            m_hints.insert(&record);
            ++imagesWithHints;
        }
    }
}

void FolderSummary::update(const ImageMetadata &record, const QList<ImageFinding> &findings)
{
    // Records that add() counted as not read or without a text file never entered either set, so
    // they stay in those counts.
    if (!record.hadTextFile() || !record.textFileProblem().isEmpty())
        return;
    // Both sets are recounted. A record whose worst finding drops from problem to hint leaves
    // m_problems and joins m_hints, and a record with no findings leaves both.
    const bool problem = ImageFinding::anyProblem(findings);
    recount(&m_problems, &imagesWithProblems, &record, problem);
    recount(&m_hints, &imagesWithHints, &record, !problem && !findings.isEmpty());
}

int FolderSummary::withProblems() const
{
    // Without a text file, or with one that was not read, an image has a problem by that alone.
    int notRead = 0;
    for (int count : textFilesNotRead)
        notRead += count;
    // Any number of leftover temporaries adds just one. For example, 2 images with problems, 1
    // without a text file, 1 not read, no text files without an image and 3 temporaries give 2 + 1
    // + 1 + 0 + 1 = 5.
    return imagesWithProblems + imagesWithoutTextFile + notRead + textFilesWithoutImage
            + (leftTemporaries > 0 ? 1 : 0);
}

void FolderSummary::recount(QSet<const ImageMetadata *> *counted, int *count,
                            const ImageMetadata *record, bool belongs)
{
    // Nothing changes when membership already matches belongs, so repeating an update with the
    // same findings leaves the count as it is.
    if (belongs == counted->contains(record))
        return;
    if (belongs) {
        counted->insert(record);
        ++*count;
    } else {
        counted->remove(record);
        --*count;
    }
}

QString FolderSummary::text() const
{
    // An unloaded summary, or a folder problem, replaces the whole line, and the counts are then
    // not shown.
    if (!loaded)
        return QCoreApplication::translate("FolderSummary", "No folder loaded");
    if (!folderProblem.isEmpty())
        return folderProblem;

    QStringList parts;
    // The image count is always the first part, even at zero. Every later part appears only when
    // its count is above zero.
    parts.append(images == 0 ? QCoreApplication::translate("FolderSummary", "No images")
                             : Plural::pick(images, counted("%n image", images),
                                            counted("%n images", images)));
    if (imagesWithProblems > 0)
        parts.append(QCoreApplication::translate("FolderSummary", "%1 with problems")
                             .arg(imagesWithProblems));
    if (imagesWithHints > 0)
        parts.append(
                QCoreApplication::translate("FolderSummary", "%1 with hints").arg(imagesWithHints));
    if (imagesWithoutTextFile > 0)
        parts.append(QCoreApplication::translate("FolderSummary", "%1 without a text file")
                             .arg(imagesWithoutTextFile));
    // There is one part per reason, in the map's key order, and the reason is filled into %1 after
    // the plural pick.
    for (auto it = textFilesNotRead.cbegin(); it != textFilesNotRead.cend(); ++it)
        parts.append(Plural::pick(it.value(), counted("%n text file not read: %1", it.value()),
                                  counted("%n text files not read: %1", it.value()))
                             .arg(it.key()));
    if (textFilesWithoutImage > 0)
        parts.append(
                Plural::pick(textFilesWithoutImage,
                             counted("%n text file without an image", textFilesWithoutImage),
                             counted("%n text files without an image", textFilesWithoutImage)));
    if (leftTemporaries > 0)
        parts.append(LeftTemporaries::summary(leftTemporaries));
    // Parts are separated by a spaced middle dot, as in "12 images · 2 with problems · 1 without a
    // text file".
    return parts.join(QStringLiteral(" \u00b7 "));
}
