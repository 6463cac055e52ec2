/*
 * Prints the benchmark's report to one stream, flushing after each heading and line so figures
 * appear while the run goes on. budget checks a figure, prints and keeps its verdict and counts
 * failures. printVerdicts repeats every kept verdict under one heading at the end, and allPassed
 * reads the failure count. The two static helpers describe the machine and read this process's
 * peak memory.
 */
#include "benchreport.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#ifdef Q_OS_UNIX
#    include <sys/resource.h>
#endif

BenchReport::BenchReport(QTextStream &out)
    : m_out(out)
{ }

void BenchReport::heading(const QString &title)
{
    m_out << "\n## " << title << "\n\n";
    m_out.flush();
}

void BenchReport::line(const QString &text)
{
    m_out << text << '\n';
    m_out.flush();
}

void BenchReport::budget(const QString &what, double value, const QString &unit, double limit)
{
    // A value equal to the limit passes: 5.00 against 5 is PASS.
    const bool pass = value <= limit;
    if (!pass)
        ++m_failures;
    // The unit fills %3 twice, giving e.g. "whole run: 120.50 s (budget 180.00 s)  PASS".
    const QString verdict = QStringLiteral("%1: %2%3 (budget %4%3)  %5")
                                    .arg(what)
                                    .arg(value, 0, 'f', 2)
                                    .arg(unit)
                                    .arg(limit, 0, 'f', 2)
                                    .arg(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    m_verdicts.append(verdict);
    line(verdict);
}

void BenchReport::printVerdicts()
{
    heading(QStringLiteral("Budgets"));
    for (const QString &verdict : qAsConst(m_verdicts))
        line(verdict);
}

QString BenchReport::machine()
{
    QString cpu = QStringLiteral("unknown CPU");
    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    // /proc files report a size of 0; readAll() reads them to their end all the same.
    if (cpuInfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QStringList lines = QString::fromUtf8(cpuInfo.readAll()).split(QLatin1Char('\n'));
        for (const QString &entry : lines) {
            if (entry.startsWith(QLatin1String("model name"))) {
                // The text after the first colon, trimmed; only the first "model name" line is
                // used.
                cpu = entry.section(QLatin1Char(':'), 1).trimmed();
                break;
            }
        }
    }
#ifdef NDEBUG
    const QString build = QStringLiteral("release build");
#else
    const QString build = QStringLiteral("debug build: figures are not representative");
#endif
    return QStringLiteral("%1, %2 cores, Qt %3, %4")
            .arg(cpu)
            .arg(QThread::idealThreadCount())
            .arg(QLatin1String(qVersion()), build);
}

double BenchReport::peakMemoryMiB()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The highest resident size since the process started, so it never falls between calls:
    // 102,400 kB gives 100.0 MiB. Elsewhere it is 0, which passes any memory budget.
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
#else
    return 0;
#endif
}
