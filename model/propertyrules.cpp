/*
 * Maps each image property to its text-file key and decides which texts each property accepts:
 * four properties take yes or no, and the other five take a plain decimal count. Validation is
 * strict, with exact yes or no and digits only. meansYes and meansNo read loosely by prefix, so a
 * text like "Yes please" is invalid yet still means yes.
 */
#include "propertyrules.h"

QString PropertyRules::key(ImageProperty property)
{
    switch (property) {
    case ImageProperty::HasAlphaChannel:
        return QStringLiteral("Has Alpha Channel");
    case ImageProperty::NumberOfAnimations:
        return QStringLiteral("Number of Animations");
    case ImageProperty::HorizontalAnimation:
        return QStringLiteral("Horizontal Animation");
    case ImageProperty::VerticalResizable:
        return QStringLiteral("Vertical Resizable");
    case ImageProperty::HorizontalResizable:
        return QStringLiteral("Horizontal Resizable");
    case ImageProperty::FixedTop:
        return QStringLiteral("Fixed Top");
    case ImageProperty::FixedBottom:
        return QStringLiteral("Fixed Bottom");
    case ImageProperty::FixedLeft:
        return QStringLiteral("Fixed Left");
    case ImageProperty::FixedRight:
        return QStringLiteral("Fixed Right");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

bool PropertyRules::takesYesNo(ImageProperty property)
{
    switch (property) {
    case ImageProperty::HasAlphaChannel:
    case ImageProperty::HorizontalAnimation:
    case ImageProperty::VerticalResizable:
    case ImageProperty::HorizontalResizable:
        return true;
    default:
        return false;
    }
}

bool PropertyRules::isYesNo(const QString &text)
{
    return text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

bool PropertyRules::isInteger(const QString &text)
{
    // Only what the reader's digits pattern reads back: a sign or a blank would be written and
    // then read as an empty value.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Digits alone can still overflow an int, as in "99999999999"; toInt then fails, and ok
    // rejects the text. An empty text passes the loop but fails toInt.
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

bool PropertyRules::isValid(ImageProperty property, const QString &text)
{
    return takesYesNo(property) ? isYesNo(text) : isInteger(text);
}

bool PropertyRules::meansYes(const QString &text)
{
    // A case-insensitive prefix test: "Yesterday" means yes, though isYesNo rejects it.
    return text.startsWith(QLatin1String("yes"), Qt::CaseInsensitive);
}

bool PropertyRules::meansNo(const QString &text)
{
    return text.startsWith(QLatin1String("no"), Qt::CaseInsensitive);
}

QString PropertyRules::yesNo(bool yes)
{
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}
