#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// What one run of skinmark-bench prints: figures as they come, and one PASS or FAIL line per
// budget, all gathered again at the end.
class BenchReport
{
public:
    explicit BenchReport(QTextStream &out);

    void heading(const QString &title);
    void line(const QString &text);
    // Passes when value is at most limit.
    void budget(const QString &what, double value, const QString &unit, double limit);
    void printVerdicts();
    bool allPassed() const { return m_failures == 0; }

    // CPU model, cores, Qt version and build type: the figures hold for this machine only.
    static QString machine();
    static double peakMemoryMiB();

private:
    QTextStream &m_out;
    QStringList m_verdicts;
    int m_failures = 0;
};
