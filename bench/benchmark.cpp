// skinmark-bench: times loading a pictures folder, the editor's main job, against what reading the
// files alone costs, and checks the budgets.

#include "folderbenchmark.h"
#include "framestepbenchmark.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

double peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

QString verdict(bool pass)
{
    return pass ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's windows must never read or write the user's own settings.
    QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times loading generated pictures folders."));
    parser.addHelpOption();
    const QCommandLineOption countOption(QStringLiteral("n"),
                                         QStringLiteral("Number of images (default 500, 2000 and "
                                                        "5000); may be given more than once."),
                                         QStringLiteral("N"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs per figure; the median is shown."),
                                        QStringLiteral("R"), QStringLiteral("5"));
    parser.addOption(countOption);
    parser.addOption(runsOption);
    parser.process(application);

    QList<int> counts;
    for (const QString &value : parser.values(countOption))
        counts.append(value.toInt());
    if (counts.isEmpty())
        counts = { 500, 2000, 5000 };
    const int runs = qMax(1, parser.value(runsOption).toInt());

    QTextStream out(stdout);
    out << "| images | load (ms) | floor (ms) | load/floor | full decode (ms) | load per image "
           "(us) "
           "| skinmark-check (ms) |\n|---:|---:|---:|---:|---:|---:|---:|\n";
    QList<FolderBenchmark::Result> results;
    for (int count : counts) {
        QTemporaryDir folder;
        const FolderBenchmark::Result result =
                FolderBenchmark(folder.filePath(QStringLiteral("pictures")), count).run(runs);
        results.append(result);
        out << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |\n")
                        .arg(count)
                        .arg(result.loadMs, 0, 'f', 1)
                        .arg(result.floorMs, 0, 'f', 1)
                        .arg(result.loadMs / result.floorMs, 0, 'f', 2)
                        .arg(result.decodeMs, 0, 'f', 1)
                        .arg(result.loadMs * 1000 / count, 0, 'f', 1)
                        .arg(result.checkMs, 0, 'f', 1);
        out.flush();
    }

    bool allPass = true;
    out << "\n";
    for (const FolderBenchmark::Result &result : results) {
        if (result.images != 5000)
            continue;
        const double ratio = result.loadMs / result.floorMs;
        allPass &= ratio < 5;
        out << QStringLiteral("load at 5000 under 5x the floor loop: %1x  %2\n")
                        .arg(ratio, 0, 'f', 2)
                        .arg(verdict(ratio < 5));
        for (const FolderBenchmark::Result &small : results) {
            if (small.images != 500)
                continue;
            const double growth = (result.loadMs / result.images) / (small.loadMs / small.images);
            allPass &= growth <= 1.5;
            out << QStringLiteral("time per image at 5000 within 1.5x that at 500: %1x  %2\n")
                            .arg(growth, 0, 'f', 2)
                            .arg(verdict(growth <= 1.5));
        }
        allPass &= result.checkMs < 1000;
        out << QStringLiteral("skinmark-check of 5000 images under a second: %1 ms  %2\n")
                        .arg(result.checkMs, 0, 'f', 1)
                        .arg(verdict(result.checkMs < 1000));
    }
    const double peak = peakMemoryMiB();
    allPass &= peak < 200;
    out << QStringLiteral("peak memory under 200 MiB: %1 MiB  %2\n")
                    .arg(peak, 0, 'f', 1)
                    .arg(verdict(peak < 200));

    // After the memory figure, which is the folder load's: the strip alone takes 50 MiB.
    out << "\n| frame player, one step and a repaint | zoom | median (ms) |\n|---|---:|---:|\n";
    QTemporaryDir stripFolder;
    const double step = FrameStepBenchmark(stripFolder.path()).slowestStepMs(out, 300);
    allPass &= step < 2;
    out << QStringLiteral("frame step on a 100 x 128000 strip under 2 ms: %1 ms  %2\n")
                    .arg(step, 0, 'f', 3)
                    .arg(verdict(step < 2));
    return allPass ? 0 : 1;
}
