#pragma once

#include <QCoreApplication>
#include <QStringList>

class ImageMetadata;

// What Kontakt will get wrong about one image, in sentences that the details panel and
// skinmark-check share. Everything is computed from the record; no image is decoded again.
class ImageChecks
{
    Q_DECLARE_TR_FUNCTIONS(ImageChecks)

public:
    // Frame remainders, a direction that only the other axis fits, fixed edges that fill the frame.
    static QStringList frameProblems(const ImageMetadata &record);
    // One quoted line per line of the text file that no value was read from.
    static QStringList unreadLineProblems(const ImageMetadata &record);
    // frameProblems and unreadLineProblems: what the details panel adds below its own lines.
    static QStringList detailLines(const ImageMetadata &record);
    // A missing text file, or each invalid value followed by the detail lines.
    static QStringList problems(const ImageMetadata &record);
};
