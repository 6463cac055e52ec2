#include "frameguesscheck.h"

#include "frameguess.h"
#include "imagemetadata.h"

#include <QJsonObject>

namespace {

bool statesCount(const ImageMetadata &record, const FrameGuess &guess)
{
    bool converts = false;
    const int stated = record.numberOfAnimations().toInt(&converts, 10);
    return converts && stated == guess.frames();
}

bool statesDirection(const ImageMetadata &record, const FrameGuess &guess)
{
    const QString direction = record.horizontalAnimation();
    return guess.isHorizontal() ? PropertyRules::meansYes(direction)
                                : PropertyRules::meansNo(direction);
}

QString layout(bool horizontal)
{
    return horizontal ? FrameGuessCheck::tr("side by side") : FrameGuessCheck::tr("stacked");
}

QString statedLayout(const ImageMetadata &record)
{
    const QString direction = record.horizontalAnimation();
    if (PropertyRules::meansYes(direction) || PropertyRules::meansNo(direction))
        return layout(PropertyRules::meansYes(direction));
    return QStringLiteral("\"%1\"").arg(direction);
}

} // namespace

bool FrameGuessCheck::disagrees(const ImageMetadata &record, const FrameGuess &guess)
{
    if (!guess.isConfident())
        return false;
    // Without a text file the values are empty, unless an edit gave them the guess already.
    return !statesCount(record, guess) || !statesDirection(record, guess);
}

QList<ImageFinding> FrameGuessCheck::findings(const ImageMetadata &record, const FrameGuess &guess)
{
    if (!disagrees(record, guess))
        return {};
    const bool missing = !record.hadTextFile();
    const bool count = !statesCount(record, guess);
    const bool direction = missing || !statesDirection(record, guess);
    QVector<ImageFinding::Change> fix;
    if (count)
        fix.append({ ImageProperty::NumberOfAnimations, QString::number(guess.frames()) });
    if (direction)
        fix.append(
                { ImageProperty::HorizontalAnimation, PropertyRules::yesNo(guess.isHorizontal()) });

    const QString frames = tr("%1 frames of %2 x %3")
                                   .arg(QString::number(guess.frames()),
                                        QString::number(guess.frameSize().width()),
                                        QString::number(guess.frameSize().height()));
    const QString shown =
            direction ? frames + QLatin1Char(' ') + layout(guess.isHorizontal()) : frames;
    QString text = tr("The picture looks like %1 (%2)").arg(shown, guess.evidence());
    if (missing)
        return { ImageFinding(text + QLatin1Char('.'), fix, QString(),
                              ImageFinding::Severity::Hint) };
    // An empty count is named by the checks of the values.
    if (count && record.numberOfAnimations().isEmpty())
        text += QLatin1Char('.');
    else if (count)
        text += tr(", not %1").arg(record.numberOfAnimations());
    else
        text += tr(", not %1").arg(statedLayout(record));
    return { ImageFinding(text, fix, QString()) };
}

QJsonValue FrameGuessCheck::json(const FrameGuess &guess)
{
    if (!guess.isValid())
        return QJsonValue::Null;
    return QJsonObject{ { QStringLiteral("frames"), guess.frames() },
                        { QStringLiteral("horizontal"), guess.isHorizontal() },
                        { QStringLiteral("confident"), guess.isConfident() },
                        { QStringLiteral("reason"), guess.reason() } };
}
