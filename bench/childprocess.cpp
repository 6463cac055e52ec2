/*
 * Runs work in a child process and measures its wall time, CPU time and peak memory. run execs a
 * program under ptrace, and fork runs a function in an untraced copy of this process. Both then
 * wait in waitFor, which resumes the child after each stop, reads a traced child's own peak at its
 * exit stop and takes CPU time from wait4. An untraced child only reports its end, so its peakMiB
 * stays 0. median repeats a measurement and keeps the run with the median wall time.
 */
#include "childprocess.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The peak of the process's own memory, as it is about to exit.
double peakMiB(pid_t child)
{
    // VmHWM is in kB: "VmHWM:   20480 kB" gives 20.0 MiB.
    QFile status(QStringLiteral("/proc/%1/status").arg(child));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// A traced child stops after its exec and before its exit. The system's own peak for a child,
// ru_maxrss, would count the benchmark's memory that the child was copied from.
ChildProcess::Figures waitFor(pid_t child, const QElapsedTimer &started, bool traced)
{
    ChildProcess::Figures figures;
    int status = 0;
    rusage usage{};
    for (;;) {
        // A failed fork (-1) or a failed wait stops the whole run.
        if (child < 0 || wait4(child, &status, 0, &usage) != child)
            qFatal("cannot run a child process");
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        int signal = 0;
        // The exit event stop: status >> 8 equals SIGTRAP with the event above it, and the child's
        // /proc entry still exists.
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            figures.peakMiB = peakMiB(child);
        else if (WSTOPSIG(status) == SIGTRAP && traced)
            ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT);
        else
            signal = WSTOPSIG(status);
        ptrace(PTRACE_CONT, child, nullptr, signal);
    }
    figures.wallMs = started.nsecsElapsed() / 1e6;
    const auto ms = [](const timeval &time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    // The rusage of the final wait4 holds the child's user and system time.
    figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return figures;
}

} // namespace

ChildProcess::Figures ChildProcess::run(const QStringList &arguments)
{
    std::vector<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    QElapsedTimer started;
    started.start();
    const pid_t child = ::fork();
    if (child == 0) {
        // The child's output does not mix with the report.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::ptrace(PTRACE_TRACEME, 0, nullptr, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return waitFor(child, started, true);
}

ChildProcess::Figures ChildProcess::fork(const std::function<void()> &work)
{
    QElapsedTimer started;
    started.start();
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    return waitFor(child, started, false);
}

ChildProcess::Figures ChildProcess::median(int runs, const std::function<Figures()> &run)
{
    std::vector<Figures> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(run());
    std::sort(all.begin(), all.end(),
              [](const Figures &a, const Figures &b) { return a.wallMs < b.wallMs; });
    // With 4 runs, index 2 is taken, the upper of the two middle runs.
    Figures middle = all[all.size() / 2];
    for (const Figures &figures : all)
        middle.peakMiB = std::max(middle.peakMiB, figures.peakMiB);
    return middle;
}
