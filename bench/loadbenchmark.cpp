/*
 * Prints the load table's header and measures one row of it. The row holds the median of the bare
 * POSIX floor, the Qt I/O floor, the main window's load into a fresh BenchWindow and, when asked,
 * the command-line check, with the load's ratio to each floor.
 */
#include "loadbenchmark.h"

#include "benchreport.h"
#include "benchwindow.h"
#include "honestfloor.h"
#include "stopwatch.h"

#include "checkcommand.h"

#include <QFile>
#include <QTextStream>

#include <memory>

void LoadBenchmark::printHeader(BenchReport &report)
{
    report.line(
            QStringLiteral("| images | load (ms) | honest floor (ms) | load/floor | Qt I/O (ms) "
                           "| load/Qt I/O | load per image (us) | skinmark-check (ms) |"));
    report.line(QStringLiteral("|---:|---:|---:|---:|---:|---:|---:|---:|"));
}

LoadBenchmark::Figures LoadBenchmark::measure(BenchReport &report, const QString &folder,
                                              int images, int runs, bool withCheck)
{
    Figures figures;
    figures.images = images;
    // One untimed pass brings every file into the cache.
    const QByteArray nativeFolder = QFile::encodeName(folder);
    // The warm-up pass makes every timed pass read from the cache, so the floors and the load are
    // compared on equal terms.
    HonestFloor::load(nativeFolder);
    figures.floorMs = Stopwatch::medianMs(runs, [&] { HonestFloor::load(nativeFolder); });
    figures.qtIoMs = Stopwatch::medianMs(runs, [&] { HonestFloor::qtIo(folder); });

    std::unique_ptr<BenchWindow> window;
    // The first callable drops any previous window and makes a new one, and the second loads the
    // folder into it, so each load starts in a fresh window.
    figures.loadMs = Stopwatch::medianMs(
            runs,
            [&] {
                window.reset();
                window = std::make_unique<BenchWindow>();
            },
            [&] { window->load(folder, images); });
    // The window is freed before the check is timed, so it holds no memory during the check.
    window.reset();

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    if (withCheck)
        figures.checkMs = Stopwatch::medianMs(runs, [&] {
            // Clearing the captured output on each run keeps the text from growing across runs.
            out.clear();
            CheckCommand(outStream, errStream)
                    .run({ QStringLiteral("skinmark-check"), QStringLiteral("--json"), folder });
        });

    // A load of 120 ms over a floor of 40 ms gives a ratio of 3.00. For 1,000 images the same load
    // gives 120 us an image.
    report.line(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |")
                        .arg(images)
                        .arg(figures.loadMs, 0, 'f', 1)
                        .arg(figures.floorMs, 0, 'f', 1)
                        .arg(figures.loadMs / figures.floorMs, 0, 'f', 2)
                        .arg(figures.qtIoMs, 0, 'f', 1)
                        .arg(figures.loadMs / figures.qtIoMs, 0, 'f', 2)
                        .arg(figures.perImageUs(), 0, 'f', 1)
                        .arg(withCheck ? QString::number(figures.checkMs, 'f', 1)
                                       : QStringLiteral("-")));
    return figures;
}
