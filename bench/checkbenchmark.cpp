/*
 * Times skinmark-check as a child process against the floor run in a forked copy of this process,
 * and prints one table row per measurement. measure first warms the file cache, then takes the
 * median floor and the median check. writeLibrary builds the nested folders that a recursive check
 * walks.
 */
#include "checkbenchmark.h"

#include "benchfolder.h"
#include "benchreport.h"
#include "honestfloor.h"

#include <QDir>
#include <QFile>

void CheckBenchmark::printHeader(BenchReport &report)
{
    report.line(QStringLiteral("| skinmark-check of | floor (ms) | check (ms) | wall / floor "
                               "| CPU / floor | peak memory (MiB) |"));
    report.line(QStringLiteral("|---|---:|---:|---:|---:|---:|"));
}

CheckBenchmark::Figures CheckBenchmark::measure(BenchReport &report, const QString &what,
                                                const QString &path, bool library, int runs)
{
    Figures figures;
    const QByteArray nativePath = QFile::encodeName(path);
    // One untimed pass brings every file into the cache.
    HonestFloor::loadTree(nativePath);
    // The floor runs in a forked child so that its time and memory are measured as a process of
    // its own, like the check.
    figures.floor = ChildProcess::median(runs, [&] {
        return ChildProcess::fork([&] {
            if (library)
                HonestFloor::loadTree(nativePath);
            else
                HonestFloor::load(nativePath);
        });
    });
    // The program path is fixed at build time; as the first argument it is also what execv runs.
    QStringList arguments{ QStringLiteral(SKINMARK_CHECK_PATH) };
    if (library)
        arguments.append(QStringLiteral("--recursive"));
    arguments.append(path);
    figures.check = ChildProcess::median(runs, [&] { return ChildProcess::run(arguments); });

    report.line(QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |")
                        .arg(what)
                        .arg(figures.floor.wallMs, 0, 'f', 1)
                        .arg(figures.check.wallMs, 0, 'f', 1)
                        .arg(figures.wallRatio(), 0, 'f', 2)
                        .arg(figures.check.cpuMs / figures.floor.cpuMs, 0, 'f', 2)
                        .arg(figures.check.peakMiB, 0, 'f', 1));
    return figures;
}

void CheckBenchmark::writeLibrary(const QString &root, int instruments, int images)
{
    for (int instrument = 0; instrument < instruments; ++instrument) {
        // Instruments are zero-padded to three digits, as in "Instrument 007/Resources/pictures";
        // BenchFolder makes the whole path.
        BenchFolder pictures(
                QDir(root).filePath(QStringLiteral("Instrument %1/Resources/pictures")
                                            .arg(instrument, 3, 10, QLatin1Char('0'))));
        pictures.growTo(images);
    }
}
