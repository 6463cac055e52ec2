#pragma once

#include <QString>

class BenchReport;

// Times guessing the frames of a folder of strips against decoding the same PNGs with
// QImageReader alone, both on every core in the same run: the guess may add half again.
class FrameGuessBenchmark
{
public:
    explicit FrameGuessBenchmark(const QString &folder);

    // Prints the figures and checks the budget.
    void run(BenchReport &report, int runs) const;

private:
    QString folder;
};
