#pragma once

#include "propertyrules.h"

#include <QCoreApplication>
#include <QString>

// One fault the checks found in an image, and the one sound correction of it when there is one: a
// property and the text it should hold. The details panel offers that correction, and
// skinmark-check --json hands it to build scripts.
class ImageFinding
{
    Q_DECLARE_TR_FUNCTIONS(ImageFinding)

public:
    explicit ImageFinding(const QString &text);
    ImageFinding(const QString &text, ImageProperty fixProperty, const QString &fixValue);

    QString text() const { return m_text; }
    bool hasFix() const { return m_hasFix; }
    ImageProperty fixProperty() const { return m_fixProperty; }
    QString fixValue() const { return m_fixValue; }
    // The correction as an order: "Set Number of Animations to 201".
    QString fixText() const;
    bool suggests(ImageProperty property, const QString &value) const;

private:
    QString m_text;
    bool m_hasFix = false;
    ImageProperty m_fixProperty = ImageProperty::HasAlphaChannel;
    QString m_fixValue;
};
