#include "imagechecks.h"

#include "imagemetadata.h"

namespace {

QString leftOver(int pixels)
{
    return pixels == 1 ? ImageChecks::tr("1 pixel is left over")
                       : ImageChecks::tr("%1 pixels are left over").arg(pixels);
}

// The sum of two fixed edges, or nothing when either value is not a number. Wide enough for two
// of the largest numbers a cell accepts.
bool fixedSum(const QString &first, const QString &second, qint64 *sum)
{
    if (!PropertyRules::isInteger(first) || !PropertyRules::isInteger(second))
        return false;
    *sum = qint64(first.toInt(nullptr, 10)) + second.toInt(nullptr, 10);
    return true;
}

QString fixedEdgesProblem(const QString &edges, qint64 sum, const QString &axis, int frameSize)
{
    const QString verb = sum == frameSize ? ImageChecks::tr("reaches") : ImageChecks::tr("exceeds");
    return ImageChecks::tr("%1 = %2 %3 the frame %4 of %5 pixels.")
            .arg(edges, QString::number(sum), verb, axis, QString::number(frameSize));
}

} // namespace

QStringList ImageChecks::frameProblems(const ImageMetadata &record)
{
    QStringList lines;

    bool converts = false;
    const int frames = record.numberOfAnimations().toInt(&converts, 10);
    const QString direction = record.horizontalAnimation();
    // Yes is tested first, as the frame sizes do.
    const bool horizontal = PropertyRules::meansYes(direction);
    if (converts && frames > 1 && (horizontal || PropertyRules::meansNo(direction))) {
        const int divided = horizontal ? record.imageWidth() : record.imageHeight();
        const int other = horizontal ? record.imageHeight() : record.imageWidth();
        const QString dividedName = horizontal ? tr("Width") : tr("Height");
        const QString otherName = horizontal ? tr("Height") : tr("Width");
        if (divided % frames != 0) {
            lines << tr("%1 %2 is not a multiple of %3 frames: %4.")
                             .arg(dividedName, QString::number(divided), QString::number(frames),
                                  leftOver(divided % frames));
            if (other % frames == 0)
                lines << tr("%1 %2 divides into %3 frames, but Horizontal Animation is %4.")
                                 .arg(otherName, QString::number(other), QString::number(frames),
                                      horizontal ? QStringLiteral("yes") : QStringLiteral("no"));
        }
    }

    // An image that is not split into frames is one frame.
    const int frameHeight = record.frameHeight() > 0 ? record.frameHeight() : record.imageHeight();
    const int frameWidth = record.frameWidth() > 0 ? record.frameWidth() : record.imageWidth();
    qint64 sum = 0;
    if (frameHeight > 0 && fixedSum(record.fixedTop(), record.fixedBottom(), &sum)
        && sum >= frameHeight)
        lines << fixedEdgesProblem(tr("Fixed Top + Fixed Bottom"), sum, tr("height"), frameHeight);
    if (frameWidth > 0 && fixedSum(record.fixedLeft(), record.fixedRight(), &sum)
        && sum >= frameWidth)
        lines << fixedEdgesProblem(tr("Fixed Left + Fixed Right"), sum, tr("width"), frameWidth);
    return lines;
}

QStringList ImageChecks::unreadLineProblems(const ImageMetadata &record)
{
    // A binary or foreign file can leave thousands of long lines unread; a few show the problem.
    const int shownLines = 10;
    const int shownLength = 80;
    QStringList lines;
    const QStringList unread = record.unreadLines();
    for (const QString &line : unread.mid(0, shownLines)) {
        const QString quoted =
                line.length() > shownLength ? line.left(shownLength) + QChar(0x2026) : line;
        lines << tr("Line not read: \"%1\"").arg(quoted);
    }
    if (unread.size() > shownLines)
        lines << tr("%1 more lines not read.").arg(unread.size() - shownLines);
    return lines;
}

QStringList ImageChecks::detailLines(const ImageMetadata &record)
{
    return frameProblems(record) + unreadLineProblems(record);
}

QStringList ImageChecks::problems(const ImageMetadata &record)
{
    if (!record.hadTextFile())
        return { tr("No text file.") };

    QStringList lines;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        const QString text = record.value(property);
        if (text.isEmpty())
            lines << tr("Missing value for \"%1\"").arg(PropertyRules::key(property));
        else if (!PropertyRules::isValid(property, text))
            lines << tr("Invalid value for \"%1\": \"%2\"").arg(PropertyRules::key(property), text);
    }
    return lines + detailLines(record);
}
