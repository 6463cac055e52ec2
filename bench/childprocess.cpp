#include "childprocess.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ChildProcess::Figures waitFor(pid_t child, const QElapsedTimer &started)
{
    ChildProcess::Figures figures;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        qFatal("cannot run a child process");
    figures.wallMs = started.nsecsElapsed() / 1e6;
    const auto ms = [](const timeval &time) {
        return time.tv_sec * 1e3 + time.tv_usec / 1e3;
    };
    figures.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    figures.peakMiB = usage.ru_maxrss / 1024.0; // kilobytes on Linux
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
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return waitFor(child, started);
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
    return waitFor(child, started);
}

ChildProcess::Figures ChildProcess::median(int runs, const std::function<Figures()> &run)
{
    std::vector<Figures> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(run());
    std::sort(all.begin(), all.end(),
              [](const Figures &a, const Figures &b) { return a.wallMs < b.wallMs; });
    Figures middle = all[all.size() / 2];
    for (const Figures &figures : all)
        middle.peakMiB = std::max(middle.peakMiB, figures.peakMiB);
    return middle;
}
