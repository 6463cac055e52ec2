/*
 * Runs FrameGuess::fromFile() over the images of many records on Qt's thread pool and puts each
 * result back at its record's position. guess() skips null records and can spin a local event loop
 * that reports progress and cancels on request. When cancelled, it returns an empty vector.
 * guessMissing() nulls the records that had a text file before handing them to guess(). The last
 * two functions count and phrase how many created text files took a confident guess.
 */
#include "frameguesses.h"

#include "imagemetadata.h"
#include "plural.h"
#include "textfilebatch.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace {

// Qt 5's mapped() takes a function, not a lambda.
FrameGuess guessFile(const QString &path)
{
    return FrameGuess::fromFile(path);
}

} // namespace

QVector<FrameGuess> FrameGuesses::guess(const Records &records, const Progress &progress,
                                        bool *stopped)
{
    // The flag is cleared first so the caller never sees a value left over from an earlier call.
    if (stopped)
        *stopped = false;
    QStringList paths;
    // at maps each path back to its record's index. For example, records [a, null, b] give paths
    // for a and b, and at = [0, 2].
    QVector<int> at;
    for (int index = 0; index < records.size(); ++index) {
        if (records.at(index)) {
            paths.append(records.at(index)->imageFileInfo().absoluteFilePath());
            at.append(index);
        }
    }
    QFuture<FrameGuess> future = QtConcurrent::mapped(paths, guessFile);
    // Without a progress callback, or with no paths, the caller simply blocks in waitForFinished()
    // below and sees no events meanwhile.
    if (progress && !paths.isEmpty()) {
        // The caller's events run meanwhile: its progress dialog, and its Cancel.
        QFutureWatcher<FrameGuess> watcher;
        QEventLoop loop;
        // Each change of the done count is passed on with the total. A false answer cancels the
        // future, which then reports itself cancelled.
        QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &loop, [&](int done) {
            if (!progress(done, paths.size()))
                watcher.cancel();
        });
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    // This is also reached after the loop, so the results are complete however the loop ended.
    future.waitForFinished();
    if (future.isCanceled()) {
        if (stopped)
            *stopped = true;
        // Nothing partial is returned: a stop discards every guess already made.
        return {};
    }
    // The slots of null records keep a default-constructed guess, so the result lines up index by
    // index with records.
    QVector<FrameGuess> guesses(records.size());
    for (int i = 0; i < at.size(); ++i)
        guesses[at.at(i)] = future.resultAt(i);
    return guesses;
}

QVector<FrameGuess> FrameGuesses::guessMissing(const Records &records, const Progress &progress,
                                               bool *stopped)
{
    Records missing;
    for (const QSharedPointer<ImageMetadata> &record : records)
        missing.append(record->hadTextFile() ? QSharedPointer<ImageMetadata>() : record);
    return guess(missing, progress, stopped);
}

int FrameGuesses::guessedAmongCreated(const TextFileBatch &batch,
                                      const QVector<FrameGuess> &guesses)
{
    int guessed = 0;
    // The batch and the guesses are paired by index, up to the shorter of the two. Only files the
    // batch reports as Changed whose guess is confident are counted.
    for (int index = 0; index < batch.size() && index < guesses.size(); ++index) {
        if (batch.outcome(index) == TextFileBatch::Changed && guesses.at(index).isConfident())
            ++guessed;
    }
    return guessed;
}

QString FrameGuesses::createdSentence(int created, int guessed)
{
    // For example, created 4 and guessed 3 give the plural sentence with 3 filled in. Created 1
    // and guessed 1 give the singular sentence, which names no guess count.
    if (guessed == 0)
        return Plural::pick(created, tr("Created %n text file.", nullptr, created),
                            tr("Created %n text files.", nullptr, created));
    // A single file's guess needs no count.
    return Plural::pick(
            created, tr("Created %n text file, with a guessed frame count.", nullptr, created),
            tr("Created %n text files, %1 with a guessed frame count.", nullptr, created)
                    .arg(guessed));
}
