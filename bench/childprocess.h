#pragma once

#include <QStringList>

#include <functional>

// A whole process, timed from its start to its end as a shell would see it, with the CPU time the
// system counted for it and the peak of its memory.
class ChildProcess
{
public:
    struct Figures
    {
        double wallMs = 0;
        double cpuMs = 0;
        double peakMiB = 0;
    };

    // Runs the program, the first argument, with its output thrown away.
    static Figures run(const QStringList &arguments);
    // Runs work in a copy of this process, made without starting a program, which ends when the
    // work returns: the least a process can cost. The work may call the system only; its peak
    // memory is not measured.
    static Figures fork(const std::function<void()> &work);
    // The run of median wall time, with the highest peak of all.
    static Figures median(int runs, const std::function<Figures()> &run);
};
