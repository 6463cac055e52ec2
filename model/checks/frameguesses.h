#pragma once

#include "frameguess.h"

#include <QCoreApplication>
#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <functional>

class ImageMetadata;
class TextFileBatch;

// The frame guesses of many images, made on every core: each thread decodes one picture at a time
// within the preview's budget, so memory grows with the threads, not with the folder.
class FrameGuesses
{
    Q_DECLARE_TR_FUNCTIONS(FrameGuesses)

public:
    using Records = QList<QSharedPointer<ImageMetadata>>;
    // Told how many images are guessed; false stops the guessing.
    using Progress = std::function<bool(int done, int total)>;

    // One guess per record, in order. Stopped, it gives none at all and sets stopped.
    static QVector<FrameGuess> guess(const Records &records, const Progress &progress = Progress(),
                                     bool *stopped = nullptr);
    // The same for the records without a text file; the others get no guess.
    static QVector<FrameGuess> guessMissing(const Records &records,
                                            const Progress &progress = Progress(),
                                            bool *stopped = nullptr);
    // Whether a text file created with these guesses took its count from one.
    static int guessedAmongCreated(const TextFileBatch &batch, const QVector<FrameGuess> &guesses);
    // "Created 4 text files, 3 with a guessed frame count."
    static QString createdSentence(int created, int guessed);
};
