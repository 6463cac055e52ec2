#pragma once

#include "imagefinding.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class ImageMetadata;

// The counts of one pictures folder, the one count of its problems that the summary under the
// table, the library and skinmark-check all show, and the line that reads them out under the table.
class FolderSummary
{
public:
    bool loaded = false;
    int images = 0;
    int imagesWithoutTextFile = 0;
    // Images whose worst finding is a problem, or a hint; an image without a text file, or whose
    // text file was not read, is counted there instead.
    int imagesWithProblems = 0;
    int imagesWithHints = 0;
    int textFilesWithoutImage = 0;
    int leftTemporaries = 0;
    // Text files that stand there but were not read, counted by reason.
    QMap<QString, int> textFilesNotRead;
    // Set when the folder itself is gone or cannot be read; the summary then says only that.
    QString folderProblem;

    // Counts one image of the folder with its findings.
    void add(const ImageMetadata &record, const QList<ImageFinding> &findings);
    // Counts an image of the folder again after an edit of its values, at the same cost in any
    // folder; an image counted without a text file stays counted so until it is saved. Only for
    // records that live as long as the summary.
    void update(const ImageMetadata &record, const QList<ImageFinding> &findings);
    // The images and files with problems, each once: the images with a problem, without a text
    // file or whose text file was not read, the text files without an image, and the temporaries
    // an interrupted write left, as one. An image with hints alone has none.
    int withProblems() const;
    QString text() const;

private:
    static void recount(QSet<const ImageMetadata *> *counted, int *count,
                        const ImageMetadata *record, bool belongs);

    // The counted images with a problem or a hint; only compared, never followed.
    QSet<const ImageMetadata *> m_problems;
    QSet<const ImageMetadata *> m_hints;
};
