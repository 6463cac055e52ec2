#pragma once

#include "frameguess.h"
#include "imagefinding.h"

#include <QCoreApplication>
#include <QList>
#include <QVector>

class ImageMetadata;

// What Kontakt will get wrong about one image, in sentences that the details panel and
// skinmark-check share. Everything is computed from the record and, where the caller decoded the
// picture, the frames guessed from it; no image is decoded here.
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
        Pixels, // the frames guessed from the decoded picture: found only where it was decoded
    };

    class Check
    {
    public:
        using OfRecord = QList<ImageFinding> (*)(const ImageMetadata &record);
        using OfGuess = QList<ImageFinding> (*)(const ImageMetadata &record,
                                                const FrameGuess &guess);

        // A check of the record alone, or of the record against the frames guessed from its pixels.
        Check(const char *name, Subject looksAt, const char *phrase, OfRecord function);
        Check(const char *name, Subject looksAt, const char *phrase, OfGuess function);

        // No guess, no finding of the pixels.
        QList<ImageFinding> findings(const ImageMetadata &record,
                                     const FrameGuess &guess = FrameGuess()) const;

        const char *id;
        Subject subject;
        // A phrase for a list of what is found: "an image without a text file"; none for a check
        // that skinmark-check makes only when asked to, and describes with its option.
        const char *description;

    private:
        OfRecord m_ofRecord = nullptr;
        OfGuess m_ofGuess = nullptr;
    };

    static const QVector<Check> &checks();
    // Empty for a check without a description.
    static QString description(const Check &check);

    // The findings of every check: what the details panel lists, the table marks and
    // skinmark-check reports. Without a guess, as where no picture was decoded, the checks of the
    // pixels find nothing.
    static QList<ImageFinding> findings(const ImageMetadata &record,
                                        const FrameGuess &guess = FrameGuess());
    // How many times findings() ran, on any thread: lets a test hold a load to one run a row.
    static int runs();
    // The findings of the checks of the pixels alone, which come last in the list: what a decoded
    // picture adds to the findings of its record.
    static QList<ImageFinding> pixelFindings(const ImageMetadata &record, const FrameGuess &guess);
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
