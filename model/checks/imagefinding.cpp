/*
 * Builds findings with an optional fix, and words a fix as an order when none was given.
 */
#include "imagefinding.h"

#include <algorithm>

ImageFinding::ImageFinding(const QString &text, Severity severity)
    : m_text(text)
    , m_severity(severity)
{ }

// Leaves the order text empty, so fixText() words the one change itself.
ImageFinding::ImageFinding(const QString &text, ImageProperty fixProperty, const QString &fixValue,
                           Severity severity)
    : ImageFinding(text, { { fixProperty, fixValue } }, QString(), severity)
{ }

ImageFinding::ImageFinding(const QString &text, const QVector<Change> &fix, const QString &fixText,
                           Severity severity)
    : m_text(text)
    , m_severity(severity)
    , m_fix(fix)
    , m_fixText(fixText)
{ }

bool ImageFinding::anyProblem(const QList<ImageFinding> &findings)
{
    return std::any_of(findings.cbegin(), findings.cend(), [](const ImageFinding &finding) {
        return finding.severity() == Severity::Problem;
    });
}

QString ImageFinding::fixText() const
{
    // A given order wins, and no changes give the empty string; otherwise two changes read "Set A
    // to 1 and B to 2".
    if (!m_fixText.isEmpty() || m_fix.isEmpty())
        return m_fixText;
    QStringList orders;
    for (const Change &change : m_fix)
        orders.append(tr("%1 to %2").arg(PropertyRules::key(change.property), change.value));
    return tr("Set %1").arg(orders.join(tr(" and ")));
}
