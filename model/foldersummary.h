#pragma once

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

    // Counts one image of the folder.
    void add(const ImageMetadata &record);
    QString text() const;
};
