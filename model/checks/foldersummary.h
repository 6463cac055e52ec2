#pragma once

#include <QMap>
#include <QSet>
#include <QString>

class ImageMetadata;

// The counts shown under the table, and the line that reads them out.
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

    // Counts one image of the folder.
    void add(const ImageMetadata &record);
    // Counts an image of the folder again after an edit of its values, at the same cost in any
    // folder; an image counted without a text file stays counted so until it is saved.
    void update(const ImageMetadata &record);
    QString text() const;

private:
    static void recount(QSet<const ImageMetadata *> *counted, int *count,
                        const ImageMetadata *record, bool belongs);

    // The counted images with a problem or a hint; only compared, never followed.
    QSet<const ImageMetadata *> m_problems;
    QSet<const ImageMetadata *> m_hints;
};
