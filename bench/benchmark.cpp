// skinmark-bench: times what the editor does with large pictures folders against the least any
// program must do for the same, and checks each budget.

#include "benchfolder.h"
#include "benchreport.h"
#include "checkbenchmark.h"
#include "frameguessbenchmark.h"
#include "framestepbenchmark.h"
#include "loadbenchmark.h"
#include "previewmemorybenchmark.h"
#include "stopwatch.h"
#include "tablebenchmark.h"
#include "writebenchmark.h"

#include "applicationidentity.h"
#include "qtchoices.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// The pictures folder passes through all three sizes in turn, so each larger load reuses the files
// written for the smaller ones.
constexpr int smallFolder = 5000;
constexpr int middleFolder = 20000;
constexpr int largeFolder = 50000;
// The small table whose edit time is the baseline for an edit at 50,000 rows.
constexpr int fewImages = 50;
// 200 instruments of 250 images make 50,000 images, as many as the large folder but spread over
// many folders.
constexpr int libraryInstruments = 200;
constexpr int libraryImages = 250;
// skinmark-check keeps nothing it has printed: its memory does not grow with the folder.
constexpr double checkPeakMiB = 64;
// An edit takes a tenth of a millisecond: many make a steady median on a busy machine.
constexpr int editRuns = 101;

// Two decimals: 0.1234 becomes "0.12 ms".
QString ms(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" ms");
}

// What the loads leave for the figures that follow them.
struct LoadFigures
{
    // The peak is the process's highest resident size so far, so each figure includes whatever
    // earlier work held.
    double smallPeakMiB = 0;
    double largePeakMiB = 0;
    // Taken while the folder holds exactly 20,000 images; the folder only grows, so that size no
    // longer exists by the time the editing section runs.
    double middleClickMs = 0;
};

LoadFigures measureLoading(BenchReport &report, BenchFolder &pictures, int runs)
{
    report.heading(QStringLiteral("Loading a folder"));
    LoadBenchmark::printHeader(report);
    // The order matters: the small load, then the click at 20,000, then the large load, each at
    // the folder's size of that moment.
    pictures.growTo(smallFolder);
    const LoadBenchmark::Figures small =
            LoadBenchmark::measure(report, pictures.path(), smallFolder, runs, true);
    LoadFigures figures;
    // Read right after the small load, before growing adds anything to the peak.
    figures.smallPeakMiB = BenchReport::peakMemoryMiB();
    pictures.growTo(middleFolder);
    figures.middleClickMs = TableBenchmark::headerClickMs(pictures.path(), middleFolder, runs);
    pictures.growTo(largeFolder);
    const LoadBenchmark::Figures large =
            LoadBenchmark::measure(report, pictures.path(), largeFolder, runs, false);
    figures.largePeakMiB = BenchReport::peakMemoryMiB();
    report.line(QString());
    // A ratio: a 400 ms load against a 100 ms floor gives 4.00x, within the budget of 5.
    report.budget(QStringLiteral("load at 5,000 images / honest floor"),
                  small.loadMs / small.floorMs, QStringLiteral("x"), 5);
    report.budget(QStringLiteral("load at 50,000 images / honest floor"),
                  large.loadMs / large.floorMs, QStringLiteral("x"), 5);
    // The cost per image must stay nearly flat: 2.0 µs at 5,000 and 2.5 µs at 50,000 give 1.25,
    // which passes 1.3.
    report.budget(QStringLiteral("time per image at 50,000 / at 5,000"),
                  large.perImageUs() / small.perImageUs(), QStringLiteral("x"), 1.3);
    // Only the 5,000-image figures' checkMs feeds a budget.
    report.budget(QStringLiteral("skinmark-check of 5,000 images"), small.checkMs,
                  QStringLiteral(" ms"), 1000);
    return figures;
}

void measureChecking(BenchReport &report, const QTemporaryDir &root, const BenchFolder &pictures,
                     int runs)
{
    report.heading(QStringLiteral("Checking from the command line"));
    CheckBenchmark::printHeader(report);
    // The pictures folder already holds 50,000 images, so the 5,000-image check needs its own
    // folder.
    BenchFolder checked(root.filePath(QStringLiteral("checked")));
    checked.growTo(smallFolder);
    const CheckBenchmark::Figures smallCheck = CheckBenchmark::measure(
            report, QStringLiteral("5,000 images"), checked.path(), false, runs);
    const CheckBenchmark::Figures largeCheck = CheckBenchmark::measure(
            report, QStringLiteral("50,000 images"), pictures.path(), false, runs);
    const QString library = root.filePath(QStringLiteral("library"));
    // Written under root, so it is removed with the other folders when the run ends.
    CheckBenchmark::writeLibrary(library, libraryInstruments, libraryImages);
    const CheckBenchmark::Figures libraryCheck = CheckBenchmark::measure(
            report, QStringLiteral("a library, 200 x 250 images"), library, true, runs);
    report.line(QString());
    report.budget(QStringLiteral("skinmark-check of 5,000 images / honest floor, whole processes"),
                  smallCheck.wallRatio(), QStringLiteral("x"), 1.5);
    report.budget(QStringLiteral("skinmark-check of 50,000 images / honest floor, whole processes"),
                  largeCheck.wallRatio(), QStringLiteral("x"), 1.5);
    report.budget(
            QStringLiteral("skinmark-check -r of the library / honest floor, whole processes"),
            libraryCheck.wallRatio(), QStringLiteral("x"), 1.5);
    // An absolute budget in MiB, not a ratio: the check's memory should not grow with the folder.
    report.budget(QStringLiteral("peak memory of skinmark-check at 50,000 images"),
                  largeCheck.check.peakMiB, QStringLiteral(" MiB"), checkPeakMiB);
    report.budget(QStringLiteral("peak memory of skinmark-check -r of the library"),
                  libraryCheck.check.peakMiB, QStringLiteral(" MiB"), checkPeakMiB);
}

void measureEditing(BenchReport &report, const QTemporaryDir &root, BenchFolder &pictures,
                    double middleClickMs, int runs)
{
    report.heading(QStringLiteral("Sorting and editing"));
    // Timed now, while the folder holds exactly 50,000 images, before the strip is added.
    const double largeClick = TableBenchmark::headerClickMs(pictures.path(), largeFolder, runs);
    report.line(QStringLiteral("header click at 20,000 rows: %1; at 50,000 rows: %2")
                        .arg(ms(middleClickMs), ms(largeClick)));
    // After this the folder holds 50,001 images; images() reports the new count for the edit and
    // the printed line.
    pictures.addStrip();
    const double largeEdit = TableBenchmark::editMs(pictures.path(), pictures.images(), editRuns);
    BenchFolder few(root.filePath(QStringLiteral("few")));
    few.growTo(fewImages);
    // Both tables hold the same strip, so the two edit times differ in row count only.
    few.addStrip();
    const double fewEdit = TableBenchmark::editMs(few.path(), few.images(), editRuns);
    report.line(QStringLiteral("one edit at %1 rows: %2; at %3 rows: %4")
                        .arg(few.images())
                        .arg(ms(fewEdit))
                        .arg(pictures.images())
                        .arg(ms(largeEdit)));
    report.line(QString());
    // n log n from 20,000 to 50,000 rows: 2.5 × (ln 50,000 / ln 20,000) ≈ 2.5 × 1.09 ≈ 2.73, just
    // inside the 3 allowed.
    report.budget(QStringLiteral("header click at 50,000 rows / at 20,000 (n log n: 2.7)"),
                  largeClick / middleClickMs, QStringLiteral("x"), 3);
    // An edit must cost about the same at 51 rows as at 50,001: at most 1.5 times as much.
    report.budget(QStringLiteral("one edit at 50,000 rows / at 50"), largeEdit / fewEdit,
                  QStringLiteral("x"), 1.5);
}

void measureWriting(BenchReport &report, const QTemporaryDir &root, int runs)
{
    report.heading(QStringLiteral("Writing"));
    // Its own 5,000 images, apart from the folders the earlier sections measured.
    BenchFolder writes(root.filePath(QStringLiteral("writes")));
    writes.growTo(smallFolder);
    const WriteBenchmark::Figures written = WriteBenchmark::measure(writes, runs);
    report.line(
            QStringLiteral("Set All's writing step over 5,000 files: %1; plain write-and-rename "
                           "loop: %2")
                    .arg(ms(written.setAllMs), ms(written.floorMs)));
    report.line(QString());
    // A ratio against the plain loop, so a slower disk moves both figures together.
    report.budget(QStringLiteral("Set All over 5,000 files / write-and-rename loop"),
                  written.setAllMs / written.floorMs, QStringLiteral("x"), 1.5);
}

void reportMemory(BenchReport &report, const LoadFigures &loads)
{
    report.heading(QStringLiteral("Memory"));
    // The third figure is the peak now, after the editing section has decoded the selected strip.
    report.line(QStringLiteral("peak after 5,000 images: %1 MiB; after 50,000 images: %2 MiB; "
                               "with the selected 100 x 128,000 strip decoded: %3 MiB")
                        .arg(loads.smallPeakMiB, 0, 'f', 1)
                        .arg(loads.largePeakMiB, 0, 'f', 1)
                        .arg(BenchReport::peakMemoryMiB(), 0, 'f', 1));
    report.line(QString());
    // Checked against the peak taken right after the 50,000-image load, before the strip was
    // decoded.
    report.budget(QStringLiteral("peak memory of the loads at 50,000 images"), loads.largePeakMiB,
                  QStringLiteral(" MiB"), 400);
}

// After the memory figure, which is the folders': the strip alone takes 50 MiB.
void measurePictures(BenchReport &report, QTextStream &out, int runs)
{
    report.heading(QStringLiteral("Frame player"));
    report.line(QStringLiteral("| frame player, one step and a repaint | zoom | median (ms) |\n"
                               "|---|---:|---:|"));
    // Each benchmark gets its own temporary folder, removed when the function returns.
    QTemporaryDir stripFolder;
    const double step = FrameStepBenchmark(stripFolder.path()).slowestStepMs(out, 300);
    report.line(QString());
    report.budget(QStringLiteral("frame step on a 100 x 128,000 strip"), step,
                  QStringLiteral(" ms"), 2);

    report.heading(QStringLiteral("Frame guess"));
    QTemporaryDir guessFolder;
    FrameGuessBenchmark(guessFolder.path()).run(report, runs);

    report.heading(QStringLiteral("Preview memory"));
    QTemporaryDir previewFolder;
    PreviewMemoryBenchmark(previewFolder.path()).run(report);
}

} // namespace

int main(int argc, char *argv[])
{
    // Windows need no display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's windows must never read or write the user's own settings.
    QTemporaryDir settingsDir;
    // Pointing both XDG_CONFIG_HOME and QSettings at a temporary folder covers both ways settings
    // are found; settingsDir lives until main returns.
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    QtChoices::apply();
    ApplicationIdentity::apply();
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("Times loading, sorting, editing and writing generated pictures "
                           "folders of up to 50,000 images, and checks the budgets."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs per figure; the median is shown."),
                                        QStringLiteral("R"), QStringLiteral("5"));
    parser.addOption(runsOption);
    QCommandLineOption previewPeakOption(PreviewMemoryBenchmark::childOption(),
                                         QStringLiteral("Measures one preview alone."),
                                         QStringLiteral("folder"));
    previewPeakOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(previewPeakOption);
    parser.process(application);
    // The program run as a child to measure one preview alone: it prints only the peak and exits
    // before any folder is generated.
    if (parser.isSet(previewPeakOption)) {
        QTextStream(stdout) << PreviewMemoryBenchmark::peakMiB(parser.value(previewPeakOption))
                            << '\n';
        return 0;
    }
    // At least one run: "0" or text that is no number, which toInt reads as 0, both become 1.
    const int runs = qMax(1, parser.value(runsOption).toInt());

    QElapsedTimer wholeRun;
    wholeRun.start();
    QTextStream out(stdout);
    BenchReport report(out);
    report.line(QStringLiteral("# skinmark-bench"));
    report.line(QStringLiteral("\nOne machine's figures: %1. Medians of %2 runs, warm file cache.")
                        .arg(BenchReport::machine())
                        .arg(runs));

    // Holds every generated folder and is removed when main returns.
    QTemporaryDir root;
    BenchFolder pictures(root.filePath(QStringLiteral("pictures")));
    const LoadFigures loads = measureLoading(report, pictures, runs);
    measureChecking(report, root, pictures, runs);
    measureEditing(report, root, pictures, loads.middleClickMs, runs);
    measureWriting(report, root, runs);
    reportMemory(report, loads);
    measurePictures(report, out, runs);
    report.line(QString());
    // Milliseconds turned into seconds against a budget of 180 s for the whole run.
    report.budget(QStringLiteral("whole run"), wholeRun.elapsed() / 1000.0, QStringLiteral(" s"),
                  180);

    report.printVerdicts();
    // Exits with 1 when any budget failed, so a script can tell.
    return report.allPassed() ? 0 : 1;
}
