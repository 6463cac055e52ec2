#pragma once

#include "childprocess.h"

#include <QString>

class BenchReport;

// Times skinmark-check as the whole process a build script starts, against the honest floor as a
// process of its own, on one folder or on every pictures folder of a library.
class CheckBenchmark
{
public:
    struct Figures
    {
        ChildProcess::Figures floor;
        ChildProcess::Figures check;

        double wallRatio() const { return check.wallMs / floor.wallMs; }
    };

    static void printHeader(BenchReport &report);
    // A library is checked with --recursive, and its floor walks it.
    static Figures measure(BenchReport &report, const QString &what, const QString &path,
                           bool library, int runs);
    // A library of the given number of instruments, each with a pictures folder of the given
    // number of images, in root.
    static void writeLibrary(const QString &root, int instruments, int images);
};
