#include "imagechecks.h"

#include "folderfile.h"
#include "imagemetadata.h"
#include "resizemargins.h"

#include <algorithm>

namespace {

// A binary or foreign file can hold long lines and values; their start shows the problem.
QString shortened(const QString &text)
{
    const int shownLength = 80;
    return text.length() > shownLength ? text.left(shownLength) + QChar(0x2026) : text;
}

QString leftOver(int pixels)
{
    return pixels == 1 ? ImageChecks::tr("1 pixel is left over")
                       : ImageChecks::tr("%1 pixels are left over").arg(pixels);
}

// Two fixed edges that together reach or exceed the frame. When one of them does so alone and the
// other does not, that one is the mistake, and no fixed edge there is the sound correction.
void checkFixedEdges(const ImageMetadata &record, ImageProperty first, ImageProperty second,
                     const QString &axis, int frameSize, QList<ImageFinding> *findings)
{
    const QString firstText = record.value(first);
    const QString secondText = record.value(second);
    if (frameSize <= 0 || !PropertyRules::isInteger(firstText)
        || !PropertyRules::isInteger(secondText))
        return;
    // Wide enough for two of the largest numbers a cell accepts. A negative edge keeps no pixels,
    // so it makes no room for the other.
    const qint64 firstEdge = ResizeMargins::pixels(firstText);
    const qint64 secondEdge = ResizeMargins::pixels(secondText);
    const qint64 sum = firstEdge + secondEdge;
    if (sum < frameSize)
        return;

    const QString verb = sum == frameSize ? ImageChecks::tr("reaches") : ImageChecks::tr("exceeds");
    const QString text = ImageChecks::tr("%1 + %2 = %3 %4 the frame %5 of %6 pixels.")
                                 .arg(PropertyRules::key(first), PropertyRules::key(second),
                                      QString::number(sum), verb, axis, QString::number(frameSize));
    const QString none = QStringLiteral("0");
    if (firstEdge >= frameSize && secondEdge < frameSize)
        findings->append(ImageFinding(text, first, none));
    else if (secondEdge >= frameSize && firstEdge < frameSize)
        findings->append(ImageFinding(text, second, none));
    else
        findings->append(ImageFinding(text));
}

// A value that holds another property's key after some text of its own: fields that stood on one
// line. A value that starts with a key may be the next line, read for an empty value; its invalid
// value reports that.
QList<ImageFinding> runTogetherFindings(const ImageMetadata &record)
{
    QList<ImageProperty> holding;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        const QString text = record.value(property);
        for (int key = 0; key < PropertyRules::count; ++key) {
            if (text.indexOf(PropertyRules::key(PropertyRules::property(key)), 1) >= 0) {
                holding.append(property);
                break;
            }
        }
    }

    // The later fields of a line are inside the value of its first: one finding per line.
    QList<ImageFinding> findings;
    for (ImageProperty property : holding) {
        const QString key = PropertyRules::key(property);
        const bool inside = std::any_of(holding.cbegin(), holding.cend(), [&](ImageProperty other) {
            return other != property && record.value(other).contains(key);
        });
        if (!inside)
            findings.append(ImageFinding(ImageChecks::tr("Fields run together on one line: \"%1\"")
                                                 .arg(shortened(QStringLiteral("%1: %2").arg(
                                                         key, record.value(property))))));
    }
    return findings;
}

QList<ImageFinding> ignoredTransparencyFindings(const ImageMetadata &record)
{
    const PngHeader &header = record.pngHeader();
    if (!PropertyRules::meansNo(record.hasAlphaChannel()) || !header.hasTransparency())
        return {};
    const QString what = header.hasTransparencyChunk()
            ? ImageChecks::tr("transparent colours (a tRNS chunk)")
            : ImageChecks::tr("an alpha channel");
    return { ImageFinding(ImageChecks::tr("Has Alpha Channel is no, but the image has %1: Kontakt "
                                          "will ignore its transparency.")
                                  .arg(what),
                          ImageProperty::HasAlphaChannel, PropertyRules::yesNo(true)) };
}

} // namespace

QList<ImageFinding> ImageChecks::frameFindings(const ImageMetadata &record)
{
    QList<ImageFinding> findings;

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
            QString text = tr("%1 %2 is not a multiple of %3 frames: %4.")
                                   .arg(dividedName, QString::number(divided),
                                        QString::number(frames), leftOver(divided % frames));
            // Strips of square frames are the common layout: a divided side that is a whole
            // multiple of the other side most likely holds that many frames.
            if (other > 0 && divided % other == 0 && divided / other > 1) {
                const QString squares = QString::number(divided / other);
                text += QLatin1Char(' ')
                        + tr("Likely %1 / %2 = %3 square frames.")
                                  .arg(QString::number(divided), QString::number(other), squares);
                findings.append(ImageFinding(text, ImageProperty::NumberOfAnimations, squares));
            } else {
                findings.append(ImageFinding(text));
            }
            if (other % frames == 0)
                findings.append(ImageFinding(
                        tr("%1 %2 divides into %3 frames, but Horizontal Animation is %4.")
                                .arg(otherName, QString::number(other), QString::number(frames),
                                     PropertyRules::yesNo(horizontal)),
                        ImageProperty::HorizontalAnimation, PropertyRules::yesNo(!horizontal)));
        }
    }

    return findings + fixedEdgeFindings(record, Qt::Vertical)
            + fixedEdgeFindings(record, Qt::Horizontal);
}

QList<ImageFinding> ImageChecks::fixedEdgeFindings(const ImageMetadata &record,
                                                   Qt::Orientation axis)
{
    QList<ImageFinding> findings;
    // An image that is not split into frames is one frame.
    if (axis == Qt::Vertical) {
        const int frameHeight =
                record.frameHeight() > 0 ? record.frameHeight() : record.imageHeight();
        checkFixedEdges(record, ImageProperty::FixedTop, ImageProperty::FixedBottom, tr("height"),
                        frameHeight, &findings);
    } else {
        const int frameWidth = record.frameWidth() > 0 ? record.frameWidth() : record.imageWidth();
        checkFixedEdges(record, ImageProperty::FixedLeft, ImageProperty::FixedRight, tr("width"),
                        frameWidth, &findings);
    }
    return findings;
}

QList<ImageFinding> ImageChecks::unreadLineFindings(const ImageMetadata &record)
{
    // The record keeps the first few lines, shortened: a junk file may hold a million.
    QList<ImageFinding> findings;
    const QStringList kept = record.unreadLines();
    for (const QString &line : kept)
        findings.append(ImageFinding(tr("Line not read: \"%1\"").arg(line)));
    if (record.unreadLineCount() > kept.size())
        findings.append(ImageFinding(
                tr("%1 more lines not read.").arg(record.unreadLineCount() - kept.size())));
    return findings;
}

QList<ImageFinding> ImageChecks::textFileFindings(const ImageMetadata &record)
{
    if (record.textFileProblem().isEmpty())
        return {};
    return { ImageFinding(tr("Text file not read: %1.").arg(record.textFileProblem())) };
}

QList<ImageFinding> ImageChecks::detailFindings(const ImageMetadata &record)
{
    QList<ImageFinding> findings = textFileFindings(record);
    if (record.hasUnreadableName())
        findings.append(ImageFinding(tr("Image not read: %1.").arg(FolderFile::unreadableName())));
    else if (!record.pngHeader().isValid())
        findings.append(ImageFinding(
                record.pngHeader().problem().isEmpty()
                        ? tr("Not a readable PNG image")
                        : tr("Not a readable PNG image: %1").arg(record.pngHeader().problem())));
    // Such a file puts every field on its first line; the line ends are the fault, not the fields.
    if (record.hadCarriageReturnLineEnds())
        findings.append(ImageFinding(
                tr("Lines end in carriage returns only; the file reads as one line.")));
    else
        findings += runTogetherFindings(record);
    return findings + frameFindings(record) + ignoredTransparencyFindings(record)
            + unreadLineFindings(record);
}

QList<ImageFinding> ImageChecks::findings(const ImageMetadata &record)
{
    QList<ImageFinding> findings;
    if (!record.hadTextFile()) {
        // One that stands there but was not read is named among the detail findings.
        if (record.textFileProblem().isEmpty())
            findings.append(ImageFinding(tr("No text file.")));
    } else {
        for (int i = 0; i < PropertyRules::count; ++i) {
            const ImageProperty property = PropertyRules::property(i);
            const QString text = record.value(property);
            if (text.isEmpty())
                findings.append(ImageFinding(
                        tr("Missing value for \"%1\"").arg(PropertyRules::key(property))));
            else if (!PropertyRules::isValid(property, text))
                findings.append(
                        ImageFinding(tr("Invalid value for \"%1\": \"%2\"")
                                             .arg(PropertyRules::key(property), shortened(text))));
        }
    }
    return findings + detailFindings(record);
}
