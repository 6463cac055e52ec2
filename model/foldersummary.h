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
    int imagesWithInvalidValues = 0;
    int textFilesWithoutImage = 0;
    int leftTemporaries = 0;
    // Text files that stand there but were not read, counted by reason.
    QMap<QString, int> textFilesNotRead;
    // Set when the folder itself is gone or cannot be read; the summary then says only that.
    QString folderProblem;

    // Counts one image of the folder.
    void add(const ImageMetadata &record);
    // Counts an image of the folder again after an edit of its values, at the same cost in any
    // folder.
    void update(const ImageMetadata &record);
    QString text() const;

private:
    // The counted images with an invalid value; only compared, never followed.
    QSet<const ImageMetadata *> m_invalid;
};
