/*
 * Writes a folder of knob filmstrips in several frame counts, sizes and orientations. It then
 * times guessing their frames from the records loaded once against decoding the same PNGs in
 * parallel. Both are reported with the thread count and an estimate of the memory held in flight,
 * and the ratio of the two times is checked against 1.5.
 */
#include "frameguessbenchmark.h"

#include "benchreport.h"
#include "stopwatch.h"

#include "frameguesses.h"
#include "imagemetadata.h"
#include "recordloader.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

// Knobs of many sizes and frame counts, side by side and stacked, as a skin's folder holds them.
const int stripCount = 40;

// Lays frames side by side when horizontal, stacked otherwise. Each frame is a disc whose colour
// shifts slightly with frame % 7, and a pointer turning from 225 degrees through 270 over the
// strip. With 64 frames, frame 32 points at 225 - 135 = 90 degrees.
QImage knobStrip(int frames, int side, bool horizontal)
{
    QImage strip(horizontal ? QSize(frames * side, side) : QSize(side, frames * side),
                 QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < frames; ++frame) {
        const QPointF corner = horizontal ? QPointF(frame * side, 0) : QPointF(0, frame * side);
        const QPointF centre = corner + QPointF(side / 2.0, side / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(43 + frame % 7, 47, 58));
        painter.drawEllipse(centre, side * 0.4, side * 0.4);
        painter.setPen(QPen(Qt::white, 3));
        const QLineF pointer = QLineF::fromPolar(side * 0.35, 225 - frame * 270.0 / frames);
        painter.drawLine(centre, centre + pointer.p2());
    }
    return strip;
}

// A file that fails to decode ends the program instead of being counted as a cheap decode.
void decode(const QString &path)
{
    QImageReader reader(path);
    if (reader.read().isNull())
        qFatal("cannot decode %s", qPrintable(path));
}

// QImageReader's size comes from the header alone. Four bytes a pixel is taken as the decoded
// cost, computed in qint64: a 100 x 12,800 strip gives 5,120,000 bytes.
qint64 largestPictureBytes(const QFileInfoList &files)
{
    qint64 largest = 0;
    for (const QFileInfo &file : files) {
        const QSize size = QImageReader(file.filePath()).size();
        largest = std::max(largest, qint64(size.width()) * size.height() * 4);
    }
    return largest;
}

} // namespace

FrameGuessBenchmark::FrameGuessBenchmark(const QString &folder)
    : folder(folder)
{
    const int frameCounts[] = { 31, 64, 101, 128 };
    const int sides[] = { 32, 48, 64, 80, 100 };
    for (int index = 0; index < stripCount; ++index) {
        // The frame count follows index % 4 and the side follows index % 5. Because orientation
        // follows parity, horizontal strips always have 31 or 101 frames and vertical ones 64 or
        // 128. Index 7, for example, gives 128 frames, a side of 64, and a vertical strip.
        const QImage strip = knobStrip(frameCounts[index % 4], sides[index % 5], index % 2 == 0);
        const QString path = QDir(folder).filePath(QStringLiteral("knob%1.png").arg(index));
        if (!strip.save(path, "PNG"))
            qFatal("cannot write %s", qPrintable(path));
    }
}

void FrameGuessBenchmark::run(BenchReport &report, int runs) const
{
    const QFileInfoList files =
            QDir(folder).entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QFileInfo &file : files)
        paths.append(file.filePath());
    // The records are read once, outside any timing, so the guessing figure excludes reading the
    // files.
    const QList<QSharedPointer<ImageMetadata>> records = RecordLoader::load(files);

    int confident = 0;
    // The confident count is taken again on every run, and the last run's count is reported.
    const double guessMs = Stopwatch::medianMs(runs, [&] {
        const QVector<FrameGuess> guesses = FrameGuesses::guess(records);
        confident = int(std::count_if(guesses.cbegin(), guesses.cend(),
                                      [](const FrameGuess &guess) { return guess.isConfident(); }));
    });
    // blockingMap spreads the decodes over the global thread pool, the same pool whose size is
    // reported below.
    const double decodeMs =
            Stopwatch::medianMs(runs, [&] { QtConcurrent::blockingMap(paths, decode); });
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    report.line(QStringLiteral("%1 strips on %2 threads: guessing %3 ms (%4 confident); decoding "
                               "alone with QImageReader %5 ms")
                        .arg(files.size())
                        .arg(threads)
                        .arg(guessMs, 0, 'f', 1)
                        .arg(confident)
                        .arg(decodeMs, 0, 'f', 1));
    report.line(QStringLiteral("memory in flight: one picture a thread, at most %1 x %2 MiB")
                        .arg(threads)
                        .arg(largestPictureBytes(files) / (1024.0 * 1024.0), 0, 'f', 1));
    report.line(QString());
    // Passes when the guessing time is at most 1.5 times the decoding time.
    report.budget(
            QStringLiteral("guessing the frames of %1 strips / decoding them").arg(files.size()),
            guessMs / decodeMs, QStringLiteral("x"), 1.5);
}
