#pragma once

#include "imagefinding.h"

#include <QCoreApplication>
#include <QList>

class ImageMetadata;

// What Kontakt will get wrong about one image, in sentences that the details panel and
// skinmark-check share. Everything is computed from the record; no image is decoded again.
class ImageChecks
{
    Q_DECLARE_TR_FUNCTIONS(ImageChecks)

public:
    // Frame remainders (naming a likely count of square frames), a direction that only the other
    // axis fits, fixed edges that fill the frame.
    static QList<ImageFinding> frameFindings(const ImageMetadata &record);
    // The fixed edges of one axis that reach or exceed the frame: no finding, or one.
    static QList<ImageFinding> fixedEdgeFindings(const ImageMetadata &record, Qt::Orientation axis);
    // One quoted line per line of the text file that no value was read from.
    static QList<ImageFinding> unreadLineFindings(const ImageMetadata &record);
    // Why a text file that stands there was not read: not a regular file, a link, unreadable.
    static QList<ImageFinding> textFileFindings(const ImageMetadata &record);
    // What the details panel adds below its own lines: why the text file was not read, a file that
    // is no PNG, line ends of carriage returns alone, fields run together, the frame findings,
    // transparency that the values make Kontakt ignore, unread lines.
    static QList<ImageFinding> detailFindings(const ImageMetadata &record);
    // A missing text file or each missing or invalid value, followed by the detail findings.
    static QList<ImageFinding> findings(const ImageMetadata &record);
};
