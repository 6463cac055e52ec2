#include "previewmemorybenchmark.h"

#include "benchreport.h"
#include "benchwindow.h"
#include "previewdecoder.h"
#include "previewview.h"
#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

#include <cmath>

namespace {

const int stripLength = 1000000;
const double mebibyte = 1024.0 * 1024.0;

// A field of /proc/self/status in kilobytes, or -1.
qint64 statusKiB(const QString &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(field),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// How far the resident set grows at its highest from the moment it is made. Writing 5 to
// clear_refs (Linux 4.0 on) lowers the high-water mark VmHWM to the resident set as it is now, so
// VmHWM read later is the true peak of what ran between, allocations freed again included; the
// growth is that peak less the resident set at the start.
class PeakGrowth
{
public:
    PeakGrowth()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        m_start = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush()
                ? statusKiB(QStringLiteral("VmRSS"))
                : -1;
    }

    double mebibytes() const
    {
        const qint64 peak = statusKiB(QStringLiteral("VmHWM"));
        return m_start < 0 || peak < 0 ? -1 : (peak - m_start) * 1024 / mebibyte;
    }

private:
    qint64 m_start;
};

QString mib(double value)
{
    return value < 0 ? QStringLiteral("unmeasured")
                     : QString::number(value, 'f', 1) + QStringLiteral(" MiB");
}

} // namespace

PreviewMemoryBenchmark::PreviewMemoryBenchmark(const QString &folder)
    : folder(folder)
{ }

void PreviewMemoryBenchmark::writePicture(const QString &name, const QSize &size, int frames,
                                          bool resizable) const
{
    const QString subfolder = QDir(folder).filePath(name);
    QDir().mkpath(subfolder);
    // One bit a pixel, all blank: a picture of a gigabyte is a file of a few kilobytes.
    QImage blank(size, QImage::Format_Mono);
    blank.fill(0);
    if (!blank.save(QDir(subfolder).filePath(name + QStringLiteral(".png")), "PNG"))
        qFatal("cannot write %s into %s", qPrintable(name), qPrintable(subfolder));
    QFile text(QDir(subfolder).filePath(name + QStringLiteral(".txt")));
    const QByteArray properties =
            QStringLiteral("Has Alpha Channel: no\nNumber of Animations: %1\nHorizontal "
                           "Animation: no\nVertical Resizable: %2\nHorizontal Resizable: "
                           "%2\nFixed Top: 0\nFixed Bottom: 0\nFixed Left: 0\nFixed Right: 0\n\n")
                    .arg(frames)
                    .arg(resizable ? QStringLiteral("yes") : QStringLiteral("no"))
                    .toUtf8();
    if (!text.open(QIODevice::WriteOnly) || text.write(properties) != properties.size())
        qFatal("cannot write %s", qPrintable(text.fileName()));
}

double PreviewMemoryBenchmark::peakMiB(const QString &pictureFolder)
{
    BenchWindow window;
    SkinmarkTextEditor &editor = window.editor();
    editor.show();
    window.load(pictureFolder, 1);
    auto *view = editor.findChild<PreviewView *>(QStringLiteral("imageView"));
    auto *stretch = editor.findChild<QToolButton *>(QStringLiteral("stretchButton"));
    QCoreApplication::processEvents();

    const PeakGrowth growth;
    window.table().selectRow(0);
    view->viewport()->repaint();
    // Only a resizable picture shown within the budget has a stretch.
    if (stretch->isVisibleTo(&editor)) {
        stretch->click();
        view->viewport()->repaint();
        view->fitAction()->trigger();
        view->viewport()->repaint();
    }
    QCoreApplication::processEvents();
    return growth.mebibytes();
}

double PreviewMemoryBenchmark::childPeakMiB(const QString &name) const
{
    // A fresh process: in this one, memory freed by the figures before is still resident and
    // would serve the picture without any growth to see.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--") + childOption(), QDir(folder).filePath(name) });
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        qFatal("measuring %s failed: %s", qPrintable(name),
               child.readAllStandardError().constData());
    bool number = false;
    const double peak =
            QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&number);
    return number ? peak : -1;
}

void PreviewMemoryBenchmark::run(BenchReport &report) const
{
    writePicture(QStringLiteral("strip"), QSize(1, stripLength), stripLength, false);
    writePicture(QStringLiteral("still"), QSize(1, stripLength), 1, false);
    const double still = childPeakMiB(QStringLiteral("still"));
    const double strip = childPeakMiB(QStringLiteral("strip"));
    report.line(QStringLiteral("peak growth selecting a 1 x 1,000,000 picture: as one frame %1; "
                               "as 1,000,000 frames with frame lines %2")
                        .arg(mib(still), mib(strip)));

    // The largest square of blank pixels within the budget, as the reader decodes them.
    const QString probe = QDir(folder).filePath(QStringLiteral("probe.png"));
    QImage(8, 8, QImage::Format_Mono).save(probe, "PNG");
    const QImage::Format decoded = QImageReader(probe).imageFormat();
    const QSize thousand(1000, 1000);
    const double bytesPerPixel = PreviewDecoder::bytesToShow(thousand, decoded) / 1e6;
    int side = int(std::sqrt(PreviewDecoder::budgetBytes / bytesPerPixel));
    while (!PreviewDecoder::fitsBudget(QSize(side, side), decoded))
        --side;
    writePicture(QStringLiteral("within"), QSize(side, side), 1, true);
    writePicture(QStringLiteral("over"), QSize(16000, 16000), 1, true);
    // What the details panel itself takes for a picture, its text and stretch controls, is the
    // window's, not the picture's: a picture of one pixel measures it.
    writePicture(QStringLiteral("pixel"), QSize(1, 1), 1, true);
    const double pixel = childPeakMiB(QStringLiteral("pixel"));
    const double within = childPeakMiB(QStringLiteral("within"));
    const double over = childPeakMiB(QStringLiteral("over"));
    const double budget = PreviewDecoder::budgetBytes / mebibyte;
    report.line(QStringLiteral("peak growth selecting, stretching and fitting: 1 x 1 %1; %2 x %2 "
                               "(the largest within the budget) %3; 16,000 x 16,000 %4; the "
                               "budget %5 bytes")
                        .arg(mib(pixel))
                        .arg(side)
                        .arg(mib(within), mib(over))
                        .arg(PreviewDecoder::budgetBytes));
    report.line(QString());
    // An unmeasured peak fails its budget rather than passing unseen.
    auto measured = [](double value) {
        return value < 0 ? qInf() : value;
    };
    report.budget(QStringLiteral("peak selecting 1,000,000 frames / 1 frame"),
                  measured(strip) / measured(still), QStringLiteral("x"), 1.5);
    report.budget(
            QStringLiteral("peak selecting, stretching, fitting %1 x %1, less 1 x 1's").arg(side),
            measured(within) - measured(pixel), QStringLiteral(" MiB"), budget);
    report.budget(QStringLiteral("peak selecting, stretching, fitting 16,000 x 16,000, less 1 x "
                                 "1's"),
                  measured(over) - measured(pixel), QStringLiteral(" MiB"), budget);
}
