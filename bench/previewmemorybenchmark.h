#pragma once

#include <QString>

class BenchReport;
class QSize;

// The peak memory the preview takes while a picture is selected, stretched and fitted: a strip of
// a million one-pixel frames against the same picture as one frame, and pictures at and over the
// preview's memory budget.
class PreviewMemoryBenchmark
{
public:
    explicit PreviewMemoryBenchmark(const QString &folder);

    // Prints the figures and checks their budgets; each picture is measured in a process of its
    // own, started with the option below.
    void run(BenchReport &report) const;

    static QString childOption() { return QStringLiteral("preview-peak"); }
    // The largest growth in MiB of this process while the one picture of the folder is selected,
    // then stretched and fitted where it can be; -1 where the peak cannot be measured.
    static double peakMiB(const QString &pictureFolder);

private:
    double childPeakMiB(const QString &name) const;
    void writePicture(const QString &name, const QSize &size, int frames, bool resizable) const;

    QString folder;
};
