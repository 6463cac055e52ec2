/*
 * Builds a folder of generated PNGs, most with a property text file beside them, then times four
 * things on it: the editor window loading it, a bare read of the same files, decoding every PNG,
 * and the command-line check. The constructor writes the folder once. Each repetition of run times
 * the bare read, then the load, then the check, in that order, and keeps the median of each.
 * Decoding is timed a single time.
 */
#include "folderbenchmark.h"

#include "app/skinmarktexteditor.h"
#include "cli/checkcommand.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTableWidget>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One kind of generated picture: the prefix of its file names, the size it is drawn at, and the
// property text written beside each file of this kind.
struct ImageKind
{
    const char *prefix;
    int width;
    int height;
    const char *textFile;
};

// The kinds a real instrument holds: many small buttons, knob filmstrips, a few backgrounds.
const ImageKind kinds[] = {
    { "button", 64, 64,
      "Has Alpha Channel: yes\nNumber of Animations: 2\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
    { "knob", 100, 12800,
      "Has Alpha Channel: yes\nNumber of Animations: 128\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
    { "background", 1000, 600,
      "Has Alpha Channel: no\nNumber of Animations: 0\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
};

// Fills the whole image with a diagonal gradient from dark blue to a translucent orange and
// encodes it as PNG in memory. generate calls this once for each kind and writes the same bytes
// for every file of that kind.
QByteArray pngBytes(const ImageKind &kind)
{
    QImage image(kind.width, kind.height, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kind.width, kind.height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, QColor(255, 160, 0, 180));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A failed open or a short write ends the program, so no figure is ever taken on a partial folder.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Sorts its own copy and takes the upper middle of an even count: {4, 1, 3, 2} sorts to 1, 2, 3,
// 4, and index 4 / 2 = 2 gives 3. At least one value is needed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall time of one call in milliseconds, read from nanoseconds: 2,500,000 ns gives 2.5.
double timeOnce(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

FolderBenchmark::FolderBenchmark(const QString &folder, int images)
    : folder(folder)
    , images(images)
{
    generate();
}

void FolderBenchmark::generate() const
{
    QDir().mkpath(folder);
    std::vector<QByteArray> pngs;
    for (const ImageKind &kind : kinds)
        pngs.push_back(pngBytes(kind));
    for (int i = 0; i < images; ++i) {
        // Mostly buttons, some knobs, a few backgrounds.
        const int kind = i % 10 < 6 ? 0 : (i % 10 < 9 ? 1 : 2);
        // The index is zero-padded to five digits, as in knob_00017.
        const QString name = QStringLiteral("%1_%2")
                                     .arg(QLatin1String(kinds[kind].prefix))
                                     .arg(i, 5, 10, QLatin1Char('0'));
        writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".png"), pngs[kind]);
        // Nine in ten images have a text file.
        if (i % 10 != 3)
            writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".txt"),
                      kinds[kind].textFile);
    }
}

FolderBenchmark::Result FolderBenchmark::run(int repetitions) const
{
    Result result;
    result.images = images;
    std::vector<double> loads, floors, checks;
    // Each repetition runs the three timings back to back, so the bare read of one repetition
    // follows the check of the one before.
    for (int i = 0; i < repetitions; ++i) {
        floors.push_back(timeFloor());
        loads.push_back(timeLoad());
        checks.push_back(timeCheck());
    }
    result.loadMs = median(loads);
    result.floorMs = median(floors);
    result.checkMs = median(checks);
    result.decodeMs = timeDecode();
    return result;
}

double FolderBenchmark::timeLoad() const
{
    SkinmarkTextEditor window;
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    // Only loadDirectory is timed. Building the window and finding its table stay outside the
    // measurement.
    const double ms = timeOnce([&] { window.loadDirectory(folder); });
    // The load must show exactly one row for each image, or the figure is not taken.
    if (table->rowCount() != images)
        qFatal("the load showed %d rows of %d images", table->rowCount(), images);
    return ms;
}

double FolderBenchmark::timeFloor() const
{
    return timeOnce([this] {
        // Lists PNG and text files together and reads each in turn, the least the load has to
        // touch.
        const QStringList names = QDir(folder).entryList(QDir::Files);
        for (const QString &name : names) {
            QFile file(folder + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The header of a PNG, where its size stands; a text file whole.
            if (name.endsWith(QLatin1String(".png")))
                file.read(24);
            else
                file.readAll();
        }
    });
}

double FolderBenchmark::timeDecode() const
{
    return timeOnce([this] {
        const QStringList names = QDir(folder).entryList({ QStringLiteral("*.png") }, QDir::Files);
        for (const QString &name : names)
            QImage(folder + QLatin1Char('/') + name);
    });
}

double FolderBenchmark::timeCheck() const
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // Both output streams write into strings, so the check's report is kept in memory rather than
    // printed.
    return timeOnce([&] {
        CheckCommand(outStream, errStream)
                .run({ QStringLiteral("skinmark-check"), QStringLiteral("--json"), folder });
    });
}
