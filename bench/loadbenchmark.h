#pragma once

#include <QString>

class BenchReport;

// Times the main window's real folder load against both floors, and skinmark-check of the same
// folder.
class LoadBenchmark
{
public:
    struct Figures
    {
        int images = 0;
        double loadMs = 0;
        double floorMs = 0;
        double qtIoMs = 0;
        double checkMs = 0;

        double perImageUs() const { return loadMs * 1000 / images; }
    };

    static void printHeader(BenchReport &report);
    // skinmark-check is timed only when asked: its budget is at 5,000 images.
    static Figures measure(BenchReport &report, const QString &folder, int images, int runs,
                           bool withCheck);
};
