#pragma once

#include "propertyrules.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVector>

// One fault the checks found in an image, and the one sound correction of it when there is one:
// the values some properties should hold. The details panel offers that correction, and
// skinmark-check --json hands it to build scripts.
class ImageFinding
{
    Q_DECLARE_TR_FUNCTIONS(ImageFinding)

public:
    // A problem is something Kontakt will get wrong; a hint is only worth a look.
    enum class Severity { Problem, Hint };

    struct Change
    {
        ImageProperty property;
        QString value;
        bool operator==(const Change &other) const
        {
            return property == other.property && value == other.value;
        }
    };

    explicit ImageFinding(const QString &text, Severity severity = Severity::Problem);
    ImageFinding(const QString &text, ImageProperty fixProperty, const QString &fixValue,
                 Severity severity = Severity::Problem);
    // A correction of several values at once, named by its own order ("Repair this text file").
    ImageFinding(const QString &text, const QVector<Change> &fix, const QString &fixText,
                 Severity severity = Severity::Problem);

    // Whether any of the findings is a problem rather than a hint.
    static bool anyProblem(const QList<ImageFinding> &findings);

    QString text() const { return m_text; }
    // The finding as one diagnostic line of skinmark-check: its text, unless it was given a
    // shorter form for a text of several lines.
    QString line() const { return m_line.isEmpty() ? m_text : m_line; }
    void setLine(const QString &line) { m_line = line; }
    Severity severity() const { return m_severity; }
    bool hasFix() const { return !m_fix.isEmpty(); }
    const QVector<Change> &fix() const { return m_fix; }
    // The correction as an order: "Set Number of Animations to 201".
    QString fixText() const;
    bool hasSameFix(const QVector<Change> &fix) const { return hasFix() && m_fix == fix; }

private:
    QString m_text;
    QString m_line;
    Severity m_severity;
    QVector<Change> m_fix;
    QString m_fixText;
};
