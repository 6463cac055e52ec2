#pragma once

#include "imagefinding.h"

#include <QCoreApplication>
#include <QList>
#include <QVector>

class ImageMetadata;

// What Kontakt will get wrong about one image, in sentences that the details panel and
// skinmark-check share. Everything is computed from the record; no image is decoded again.
//
// The checks are one list, in the order their findings are reported; skinmark-check's help lists
// their descriptions, and its manual page and the README must name each of them.
class ImageChecks
{
    Q_DECLARE_TR_FUNCTIONS(ImageChecks)

public:
    // What a check looks at, which decides where its findings are shown.
    enum class Subject {
        Values, // whether there is a text file and its values are valid, as the table's cells show
        Files,  // the files themselves and the text's lines
        Frames, // the frames that the values cut from the picture
    };

    struct Check
    {
        const char *id;
        Subject subject;
        // A phrase for a list of what is found: "an image without a text file".
        const char *description;
        QList<ImageFinding> (*findings)(const ImageMetadata &record);
    };

    static const QVector<Check> &checks();
    static QString description(const Check &check);

    // The findings of every check: what the details panel lists, the table marks and
    // skinmark-check reports.
    static QList<ImageFinding> findings(const ImageMetadata &record);
    // Frame remainders, a direction that only the other axis fits, fixed edges that fill the frame.
    static QList<ImageFinding> frameFindings(const ImageMetadata &record);
    // The fixed edges of one axis that reach or exceed the frame: no finding, or one.
    static QList<ImageFinding> fixedEdgeFindings(const ImageMetadata &record, Qt::Orientation axis);
    // The repair of a text file whose maker evidently meant other values than it reads: no
    // finding, or one that sets all nine values.
    static QList<ImageFinding> repairFindings(const ImageMetadata &record);
    // One quoted line per line of the text file that no value was read from.
    static QList<ImageFinding> unreadLineFindings(const ImageMetadata &record);
};
