/*
 * Holds one finding's text and, when the three-argument constructor supplied one, its correction;
 * fixText and suggests report nothing for a finding built from text alone.
 */
#include "imagefinding.h"

ImageFinding::ImageFinding(const QString &text)
    : m_text(text)
{ }

ImageFinding::ImageFinding(const QString &text, ImageProperty fixProperty, const QString &fixValue)
    : m_text(text)
    , m_hasFix(true)
    , m_fixProperty(fixProperty)
    , m_fixValue(fixValue)
{ }

QString ImageFinding::fixText() const
{
    if (!m_hasFix)
        return QString();
    return tr("Set %1 to %2").arg(PropertyRules::key(m_fixProperty), m_fixValue);
}

bool ImageFinding::suggests(ImageProperty property, const QString &value) const
{
    // The value is compared as exact, case-sensitive text.
    return m_hasFix && m_fixProperty == property && m_fixValue == value;
}
