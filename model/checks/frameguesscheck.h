#pragma once

#include "imagefinding.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QList>

class FrameGuess;
class ImageMetadata;

// A confident frame guess held against what a record states: a finding, with the values that
// correct it, where the image has no text file or its count or direction differs from the guess.
class FrameGuessCheck
{
    Q_DECLARE_TR_FUNCTIONS(FrameGuessCheck)

public:
    static bool disagrees(const ImageMetadata &record, const FrameGuess &guess);
    // None, or the one finding.
    static QList<ImageFinding> findings(const ImageMetadata &record, const FrameGuess &guess);
    // null, or {"frames", "horizontal", "confident", "reason"}.
    static QJsonValue json(const FrameGuess &guess);
};
