/*
 * Times a callable in milliseconds with QElapsedTimer, and takes the median of repeated runs, each
 * after an untimed preparation step.
 */
#include "stopwatch.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

double Stopwatch::ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double Stopwatch::medianMs(int runs, const std::function<void()> &work)
{
    return medianMs(
            runs, [] {}, work);
}

double Stopwatch::medianMs(int runs, const std::function<void()> &prepare,
                           const std::function<void()> &work)
{
    std::vector<double> times;
    // A runs value below 1 still gives one run, so times is never empty; with 4 runs, size()/2
    // picks sorted index 2, the upper middle.
    for (int run = 0; run < std::max(1, runs); ++run) {
        prepare();
        times.push_back(ms(work));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
