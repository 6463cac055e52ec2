// Measures the frame guess as a classifier: on the drawn strips, and on every strip of the given
// folders whose text file states a count that divides its length. Recall is the share of strips
// guessed confidently and right; precision the share of confident guesses that are right.

#include "framegeometry.h"
#include "frameguess.h"
#include "imagemetadata.h"
#include "support/drawnstrips.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

// Counts for one set of strips: those with a stated count of frames (cases, confident guesses and
// right ones) apart from single pictures (stills and how many were guessed confidently), so recall
// and precision leave stills out.
struct Tally
{
    int cases = 0;
    int confident = 0;
    int right = 0;
    int stills = 0;
    int stillsGuessed = 0;

    // Tallies one guess against what was stated and prints one line for it. frames 0 marks a
    // still, where any confident guess is WRONG. Otherwise a guess is right when it is valid, has
    // the same count and, unless the count is 1, the same direction; an unconfident guess is
    // counted as missed whatever it says.
    void count(QTextStream &out, const QString &name, const FrameGuess &guess, int frames,
               bool horizontal)
    {
        QString verdict;
        if (frames == 0) {
            ++stills;
            stillsGuessed += guess.isConfident() ? 1 : 0;
            verdict = guess.isConfident() ? QStringLiteral("WRONG") : QStringLiteral("ok");
        } else {
            ++cases;
            const bool correct = guess.isValid() && guess.frames() == frames
                    && (frames == 1 || guess.isHorizontal() == horizontal);
            if (guess.isConfident()) {
                ++confident;
                right += correct ? 1 : 0;
            }
            verdict = !guess.isConfident()
                    ? QStringLiteral("missed")
                    : (correct ? QStringLiteral("ok") : QStringLiteral("WRONG"));
        }
        out << verdict.leftJustified(7) << name << ": stated "
            << (frames == 0 ? QStringLiteral("still") : QString::number(frames))
            << (frames > 1 ? (horizontal ? QStringLiteral(" side by side")
                                         : QStringLiteral(" stacked"))
                           : QString())
            << "; guessed " << (guess.isValid() ? guess.reason() : QStringLiteral("nothing"))
            << (guess.isValid() && !guess.isConfident() ? QStringLiteral(" (not confident)")
                                                        : QString())
            << '\n';
    }

    // Recall divides the right guesses by all cases, precision by the confident ones: 20 cases
    // with 12 confident and 9 right give recall 45.0 % and precision 75.0 %. With no case recall
    // reads 0, and with no confident guess precision reads 100.
    void summary(QTextStream &out, const QString &title) const
    {
        out << title << ": " << cases << " strips, " << confident << " confident, " << right
            << " right; recall " << QString::number(cases ? 100.0 * right / cases : 0, 'f', 1)
            << " %, precision "
            << QString::number(confident ? 100.0 * right / confident : 100, 'f', 1) << " %";
        if (stills > 0)
            out << "; " << stillsGuessed << " of " << stills
                << " single pictures guessed confidently";
        out << "\n\n";
    }
};

// What an image's text file states, or frames -1 when it gives nothing to measure a guess against.
struct Stated
{
    // -1: nothing to measure against; 0: one picture.
    int frames = -1;
    // Only read when frames is more than 1.
    bool horizontal = false;
};

// What the maker stated, read leniently: some real files end their lines in carriage returns
// only, which Kontakt reads but the editor flags.
Stated statedFrames(const QFileInfo &image)
{
    const ImageMetadata record(image);
    QFile file(record.textFileInfo().filePath());
    if (!record.hadTextFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // The pairs are replaced first, so each one becomes a single line end rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString count;
    QString direction;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The value is everything after the first colon, trimmed; when a key appears twice, its
        // last line wins.
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.startsWith(QLatin1String("Number of Animations:")))
            count = value;
        else if (line.startsWith(QLatin1String("Horizontal Animation:")))
            direction = value;
    }
    bool converts = false;
    const int frames = count.toInt(&converts);
    // A count that is missing or not a number gives nothing to measure against.
    if (!converts)
        return {};
    // Any count of 1 or less is a single picture, whatever the direction says.
    if (frames <= 1)
        return { 0, false };
    const bool horizontal = direction.startsWith(QLatin1String("yes"), Qt::CaseInsensitive);
    const int length = horizontal ? record.imageWidth() : record.imageHeight();
    // The direction must start with yes or no in any case, and the count must divide the length
    // along it: 31 frames in a height of 1240 give 40 each and are kept, while 7 in 400 leave 1
    // and are dropped.
    if ((!horizontal && !direction.startsWith(QLatin1String("no"), Qt::CaseInsensitive))
        || length % frames != 0)
        return {};
    return { frames, horizontal };
}

} // namespace

// Measures the drawn strips first, then every PNG under each folder given on the command line,
// printing a line per strip and a summary per set.
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);

    Tally drawn;
    for (const DrawnStrips::Strip &strip : DrawnStrips::all())
        drawn.count(out, strip.name, FrameGuess::fromPicture(strip.picture), strip.frames,
                    strip.horizontal);
    drawn.summary(out, QStringLiteral("Drawn strips"));

    Tally real;
    QElapsedTimer timer;
    timer.start();
    // Every argument after the program's name is a folder; with none, only the drawn strips are
    // measured and the real summary is skipped.
    const QStringList folders = application.arguments().mid(1);
    QStringList unstated;
    for (const QString &folder : folders) {
        QDirIterator files(folder, { QStringLiteral("*.png"), QStringLiteral("*.PNG") },
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            const Stated stated = statedFrames(file);
            // An image without a usable count is still guessed, and only its confident guesses are
            // listed at the end.
            if (stated.frames < 0) {
                // Nothing to measure against; shown for a reader to judge.
                const FrameGuess guess = FrameGuess::fromFile(file.filePath());
                if (guess.isConfident())
                    unstated << QDir(folder).relativeFilePath(file.filePath())
                                    + QStringLiteral(": ") + guess.reason();
                continue;
            }
            real.count(out, QDir(folder).relativeFilePath(file.filePath()),
                       FrameGuess::fromFile(file.filePath()), stated.frames, stated.horizontal);
        }
    }
    if (!folders.isEmpty()) {
        real.summary(out, QStringLiteral("Real strips"));
        out << "Confident guesses for images without a count to measure against: "
            << unstated.size() << '\n';
        for (const QString &line : unstated)
            out << "  " << line << '\n';
        // The timer starts after the drawn strips, so this covers only reading and guessing the
        // real folders.
        out << "in " << timer.elapsed() << " ms\n";
    }
    return 0;
}
