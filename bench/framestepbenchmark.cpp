/*
 * The constructor writes one vertical knob strip with its property file. slowestStepMs opens the
 * editor on that folder, selects the strip, and times single steps of the frame player, each
 * followed by a synchronous repaint. It does this for the whole strip and for one frame, each at
 * two zooms, prints a table row for each combination, and returns the largest median.
 */
#include "framestepbenchmark.h"

#include "frameplayer.h"
#include "previewview.h"
#include "skinmarktexteditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

FrameStepBenchmark::FrameStepBenchmark(const QString &folder)
    : folder(folder)
{
    // A knob whose pointer turns from frame to frame, stacked top to bottom.
    QImage strip(frameWidth, frames * frameHeight, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < frames; ++frame) {
        const QPointF centre(frameWidth / 2.0, frame * frameHeight + frameHeight / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(43, 47, 58));
        painter.drawEllipse(centre, 40, 40);
        painter.setPen(QPen(Qt::white, 4));
        // The pointer turns 270 degrees over the strip: frame 500 of 1,000 points at 225 - 135 =
        // 90 degrees.
        const QLineF pointer = QLineF::fromPolar(34, 225 - frame * 270.0 / frames);
        painter.drawLine(centre, centre + pointer.p2());
    }
    painter.end();
    if (!strip.save(QDir(folder).filePath(QStringLiteral("knob.png")), "PNG"))
        qFatal("cannot write the strip into %s", qPrintable(folder));

    QFile text(QDir(folder).filePath(QStringLiteral("knob.txt")));
    // Number of Animations is set to the frame count, so the picture loads as a strip of that many
    // frames.
    const QByteArray properties =
            QStringLiteral(
                    "Has Alpha Channel: yes\nNumber of Animations: %1\nHorizontal Animation: no\n"
                    "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: "
                    "0\n"
                    "Fixed Left: 0\nFixed Right: 0\n\n")
                    .arg(frames)
                    .toUtf8();
    if (!text.open(QIODevice::WriteOnly) || text.write(properties) != properties.size())
        qFatal("cannot write %s", qPrintable(text.fileName()));
}

double FrameStepBenchmark::slowestStepMs(QTextStream &out, int steps) const
{
    SkinmarkTextEditor window;
    // The window is shown, so the repaint below does real painting.
    window.show();
    window.loadDirectory(folder);
    // The folder holds one picture, so row 0 is the strip.
    window.findChild<QTableWidget *>(QStringLiteral("itemsTable"))->selectRow(0);
    auto *player = window.findChild<FramePlayer *>(QStringLiteral("framePlayer"));
    auto *view = window.findChild<PreviewView *>(QStringLiteral("imageView"));
    // What plays the frames: each tick of this timer is one step.
    auto *timer = player->findChild<QTimer *>();
    if (player->isHidden() || !timer)
        qFatal("the strip in %s shows no frame player", qPrintable(folder));
    // Lets pending events from loading and selecting run first, so they are not counted in the
    // first step.
    QCoreApplication::processEvents();

    double slowest = 0;
    for (const bool singleFrame : { false, true }) {
        for (const qreal zoom : { 1.0, 8.0 }) {
            player->setSingleFrame(singleFrame);
            view->setZoom(zoom);
            std::vector<double> times;
            for (int step = 0; step < steps; ++step) {
                QElapsedTimer elapsed;
                elapsed.start();
                // Emitting timeout directly runs one step at once, without waiting for the timer's
                // interval.
                QMetaObject::invokeMethod(timer, "timeout");
                // repaint paints now, where update would only schedule a paint, so painting falls
                // inside the measured time.
                view->viewport()->repaint();
                times.push_back(elapsed.nsecsElapsed() / 1e6);
            }
            std::sort(times.begin(), times.end());
            // Upper middle of the sorted times.
            const double median = times[times.size() / 2];
            slowest = qMax(slowest, median);
            // A row reads, for example, "| one frame | 800 % | 0.123 |".
            out << QStringLiteral("| %1 | %2 % | %3 |\n")
                            .arg(singleFrame ? QStringLiteral("one frame")
                                             : QStringLiteral("whole strip"))
                            .arg(qRound(zoom * 100))
                            .arg(median, 0, 'f', 3);
            // Flushes each row as soon as its combination finishes.
            out.flush();
        }
    }
    return slowest;
}
