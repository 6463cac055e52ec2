/*
 * Turns a frame guess into at most one finding about an image's stated frame count and direction,
 * and into a JSON value. disagrees() gates findings(): an unconfident guess, or one whose count
 * and direction the stated values already give, yields nothing. The finding carries the changes
 * that set the guessed values. It is a hint when the image had no text file.
 */
#include "frameguesscheck.h"

#include "framegeometry.h"
#include "frameguess.h"
#include "imagemetadata.h"

#include <QJsonObject>

bool FrameGuessCheck::disagrees(const ImageMetadata &record, const FrameGuess &guess)
{
    if (!guess.isConfident())
        return false;
    // Without a text file the values are empty, unless an edit gave them the guess already.
    const FrameGeometry stated(record);
    return !stated.statesCount(guess.frames()) || !stated.statesDirection(guess.isHorizontal());
}

QList<ImageFinding> FrameGuessCheck::findings(const ImageMetadata &record, const FrameGuess &guess)
{
    if (!disagrees(record, guess))
        return {};
    const FrameGeometry stated(record);
    const bool missing = !record.hadTextFile();
    const bool count = !stated.statesCount(guess.frames());
    // Without a text file the direction always goes into both the fix and the text, even when the
    // empty or edited values happen to state it.
    const bool direction = missing || !stated.statesDirection(guess.isHorizontal());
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
    // The layout is named only when the direction goes into the fix; otherwise the text stops at
    // something like "12 frames of 64 x 64".
    const QString shown = direction
            ? frames + QLatin1Char(' ') + FrameGuess::layout(guess.isHorizontal())
            : frames;
    QString text = tr("The picture looks like %1 (%2)").arg(shown, guess.evidence());
    // Without a text file the finding ends right after the evidence, with no "not" clause naming
    // stated values.
    if (missing)
        return { ImageFinding(text + QLatin1Char('.'), fix, QString(),
                              ImageFinding::Severity::Hint) };
    // An empty count is named by the checks of the values.
    if (count && record.numberOfAnimations().isEmpty())
        text += QLatin1Char('.');
    else if (count)
        text += tr(", not %1").arg(record.numberOfAnimations());
    else
        text += tr(", not %1").arg(stated.statedLayout());
    // With a text file the finding keeps its default severity. Its text names the stated count
    // when that count is wrong and not empty, or the stated layout when only the direction is
    // wrong.
    return { ImageFinding(text, fix, QString()) };
}

QJsonValue FrameGuessCheck::json(const FrameGuess &guess)
{
    // Null, rather than an object, lets a reader tell the absence of any guess from a guess that
    // is merely not confident.
    if (!guess.isValid())
        return QJsonValue::Null;
    return QJsonObject{ { QStringLiteral("frames"), guess.frames() },
                        { QStringLiteral("horizontal"), guess.isHorizontal() },
                        { QStringLiteral("confident"), guess.isConfident() },
                        { QStringLiteral("reason"), guess.reason() } };
}
