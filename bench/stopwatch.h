#pragma once

#include <functional>

// Wall-clock timing of work done in this thread and whatever it waits for.
class Stopwatch
{
public:
    static double ms(const std::function<void()> &work);
    // The median of several timed runs, which one slow run on a shared machine does not move.
    static double medianMs(int runs, const std::function<void()> &work);
    // Like medianMs, with untimed preparation before each run.
    static double medianMs(int runs, const std::function<void()> &prepare,
                           const std::function<void()> &work);
};
