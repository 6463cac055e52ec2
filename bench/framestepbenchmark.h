#pragma once

#include <QString>

class QTextStream;

// Times one step of the frame player on the largest filmstrip it is made for, with the preview
// painted after each step: the whole strip and one frame alone, at 100 % and at 800 %.
class FrameStepBenchmark
{
public:
    static constexpr int frameWidth = 100;
    static constexpr int frames = 1000;
    static constexpr int frameHeight = 128;

    explicit FrameStepBenchmark(const QString &folder);

    // Prints the median step time of each view and returns the slowest of them.
    double slowestStepMs(QTextStream &out, int steps) const;

private:
    QString folder;
};
