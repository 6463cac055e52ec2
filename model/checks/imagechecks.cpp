#include "imagechecks.h"

#include "folderfile.h"
#include "framegeometry.h"
#include "frameguesscheck.h"
#include "imagemetadata.h"
#include "plural.h"
#include "resizemargins.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic_int findingsRuns{ 0 };

// Whether the row still holds what its text file's letter gives, and the file means otherwise.
bool repairOffered(const ImageMetadata &record)
{
    return record.textFileIntent().isRepairable() && !record.editedSinceRead();
}

// Whether the row holds, or is offered, what its text file meant: the findings of the file's form
// that the repair clears are not shown.
bool repairCovers(const ImageMetadata &record)
{
    const TextFileIntent &intent = record.textFileIntent();
    if (!intent.isRepairable())
        return false;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        if (record.value(property) != intent.value(property))
            return repairOffered(record);
    }
    return true;
}

QString leftOver(int pixels)
{
    return Plural::pick(pixels, ImageChecks::tr("%n pixel is left over", nullptr, pixels),
                        ImageChecks::tr("%n pixels are left over", nullptr, pixels));
}

// A value that holds another property's key after some text of its own: fields that stood on one
// line. A value that starts with a key may be the next line, read for an empty value; its invalid
// value reports that.
QList<ImageFinding> runTogetherFindings(const ImageMetadata &record)
{
    // Such a file puts every field on its first line; the line ends are the fault, not the fields.
    if (record.hadCarriageReturnLineEnds() || repairCovers(record))
        return {};
    QList<ImageProperty> holding;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        const QString text = record.value(property);
        // A valid value is a number, yes or no: it holds no key.
        if (PropertyRules::isValid(property, text))
            continue;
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
            findings.append(
                    ImageFinding(ImageChecks::tr("Fields run together on one line: \"%1\"")
                                         .arg(PropertyRules::shortened(QStringLiteral("%1: %2").arg(
                                                 key, record.value(property))))));
    }
    return findings;
}

QList<ImageFinding> missingTextFileFindings(const ImageMetadata &record)
{
    // One that stands there but was not read is named by its own check.
    if (record.hadTextFile() || !record.textFileProblem().isEmpty())
        return {};
    return { ImageFinding(ImageChecks::tr("No text file.")) };
}

QList<ImageFinding> valueFindings(const ImageMetadata &record)
{
    QList<ImageFinding> findings;
    if (!record.hadTextFile())
        return findings;
    // What remains once the offered repair is made.
    const bool offered = repairOffered(record);
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        const QString text =
                offered ? record.textFileIntent().value(property) : record.value(property);
        if (text.isEmpty())
            findings.append(ImageFinding(
                    ImageChecks::tr("Missing value for \"%1\"").arg(PropertyRules::key(property))));
        else if (!PropertyRules::isValid(property, text))
            findings.append(ImageFinding(ImageChecks::tr("Invalid value for \"%1\": %2")
                                                 .arg(PropertyRules::key(property),
                                                      PropertyRules::whyInvalid(property, text))));
    }
    return findings;
}

QList<ImageFinding> textFileFindings(const ImageMetadata &record)
{
    if (record.textFileProblem().isEmpty())
        return {};
    return { ImageFinding(
            ImageChecks::tr("Text file not read: %1.").arg(record.textFileProblem())) };
}

QList<ImageFinding> sharedTextFileFindings(const ImageMetadata &record)
{
    const QStringList others = record.textFileSharedWith();
    if (others.isEmpty())
        return {};
    return { ImageFinding(
            ImageChecks::tr("Shares its text file %1 with %2.")
                    .arg(record.textFileInfo().fileName(), others.join(QStringLiteral(", ")))) };
}

QList<ImageFinding> notPngFindings(const ImageMetadata &record)
{
    if (record.hasUnreadableName())
        return { ImageFinding(
                ImageChecks::tr("Image not read: %1.").arg(FolderFile::unreadableName())) };
    const PngHeader &header = record.pngHeader();
    if (header.isValid())
        return {};
    if (header.problem().isEmpty())
        return { ImageFinding(ImageChecks::tr("Not a readable PNG image")) };
    return { ImageFinding(ImageChecks::tr("Not a readable PNG image: %1").arg(header.problem())) };
}

QList<ImageFinding> carriageReturnFindings(const ImageMetadata &record)
{
    if (!record.hadCarriageReturnLineEnds() || repairCovers(record))
        return {};
    return { ImageFinding(
            ImageChecks::tr("Lines end in carriage returns only; the file reads as one line.")) };
}

QString sideName(bool width)
{
    return width ? ImageChecks::tr("Width") : ImageChecks::tr("Height");
}

QList<ImageFinding> remainderFindings(const ImageMetadata &record)
{
    const FrameGeometry frames(record);
    if (frames.divides())
        return {};
    const int divided = frames.dividedLength();
    const int other = frames.otherLength();
    QString text = ImageChecks::tr("%1 %2 is not a multiple of %3 frames: %4.")
                           .arg(sideName(frames.isHorizontal()), QString::number(divided),
                                QString::number(frames.count()), leftOver(frames.remainder()));
    // Strips of square frames are the common layout: a divided side that is a whole multiple of
    // the other side most likely holds that many frames.
    if (other <= 0 || divided % other != 0 || divided / other <= 1)
        return { ImageFinding(text) };
    const QString squares = QString::number(divided / other);
    text += QLatin1Char(' ')
            + ImageChecks::tr("Likely %1 / %2 = %3 square frames.")
                      .arg(QString::number(divided), QString::number(other), squares);
    return { ImageFinding(text, ImageProperty::NumberOfAnimations, squares) };
}

QList<ImageFinding> otherDirectionFindings(const ImageMetadata &record)
{
    const FrameGeometry frames(record);
    if (frames.divides() || frames.otherLength() % frames.count() != 0)
        return {};
    const bool horizontal = frames.isHorizontal();
    return { ImageFinding(
            ImageChecks::tr("%1 %2 divides into %3 frames, but Horizontal Animation is %4.")
                    .arg(sideName(!horizontal), QString::number(frames.otherLength()),
                         QString::number(frames.count()), PropertyRules::yesNo(horizontal)),
            ImageProperty::HorizontalAnimation, PropertyRules::yesNo(!horizontal)) };
}

QList<ImageFinding> fixedEdgesFindings(const ImageMetadata &record)
{
    return ImageChecks::fixedEdgeFindings(record, Qt::Vertical)
            + ImageChecks::fixedEdgeFindings(record, Qt::Horizontal);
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

template<typename Wanted>
QList<ImageFinding> findingsOf(const ImageMetadata &record, const FrameGuess &guess, Wanted wanted)
{
    QList<ImageFinding> findings;
    for (const ImageChecks::Check &check : ImageChecks::checks()) {
        if (wanted(check.subject))
            findings += check.findings(record, guess);
    }
    return findings;
}

} // namespace

// A new check goes here, where its findings are to come in the report, and into the lists of
// cli/skinmark-check.1 and README.md.
const QVector<ImageChecks::Check> &ImageChecks::checks()
{
    static const QVector<Check> all = {
        { "no-text-file", Subject::Values,
          QT_TRANSLATE_NOOP("ImageChecks", "an image without a text file"),
          &missingTextFileFindings },
        { "repairable", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "a text file that can be repaired, with the repairs that give the "
                            "values its maker evidently meant"),
          &ImageChecks::repairFindings },
        { "invalid-value", Subject::Values,
          QT_TRANSLATE_NOOP("ImageChecks", "a missing or invalid value"), &valueFindings },
        { "text-file-not-read", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "a text file that was not read: not a regular file, a link outside "
                            "the folder or to nothing, or unreadable"),
          &textFileFindings },
        { "shared-text-file", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "images whose text files are one file, such as a.png and a.PNG"),
          &sharedTextFileFindings },
        { "not-png", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "an image that is not a readable PNG, or whose name cannot be read"),
          &notPngFindings },
        { "carriage-returns", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks", "a text file whose lines end in carriage returns only"),
          &carriageReturnFindings },
        { "run-together", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks", "fields run together on one line"),
          &runTogetherFindings },
        { "frame-remainder", Subject::Frames,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "an image whose divided side is not a multiple of its number of "
                            "frames, with the likely count when the frames are square"),
          &remainderFindings },
        { "other-direction", Subject::Frames,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "a strip that would divide evenly only in the other direction"),
          &otherDirectionFindings },
        { "fixed-edges", Subject::Frames,
          QT_TRANSLATE_NOOP("ImageChecks", "fixed edges that reach the size of a frame"),
          &fixedEdgesFindings },
        { "ignored-transparency", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks",
                            "transparency that \"Has Alpha Channel: no\" makes Kontakt ignore"),
          &ignoredTransparencyFindings },
        { "unread-lines", Subject::Files,
          QT_TRANSLATE_NOOP("ImageChecks", "a line of a text file that no value was read from"),
          &ImageChecks::unreadLineFindings },
        // Last, so that what a decoded picture adds follows the findings of its record. Only
        // skinmark-check --guess-frames decodes every picture, and its help says what it finds.
        { "frame-guess", Subject::Pixels, nullptr, &FrameGuessCheck::findings },
    };
    return all;
}

ImageChecks::Check::Check(const char *name, Subject looksAt, const char *phrase, OfRecord function)
    : id(name)
    , subject(looksAt)
    , description(phrase)
    , m_ofRecord(function)
{ }

ImageChecks::Check::Check(const char *name, Subject looksAt, const char *phrase, OfGuess function)
    : id(name)
    , subject(looksAt)
    , description(phrase)
    , m_ofGuess(function)
{ }

QList<ImageFinding> ImageChecks::Check::findings(const ImageMetadata &record,
                                                 const FrameGuess &guess) const
{
    return m_ofRecord ? m_ofRecord(record) : m_ofGuess(record, guess);
}

QString ImageChecks::description(const Check &check)
{
    return check.description ? tr(check.description) : QString();
}

QList<ImageFinding> ImageChecks::findings(const ImageMetadata &record, const FrameGuess &guess)
{
    ++findingsRuns;
    return findingsOf(record, guess, [](Subject) { return true; });
}

int ImageChecks::runs()
{
    return findingsRuns;
}

QList<ImageFinding> ImageChecks::pixelFindings(const ImageMetadata &record, const FrameGuess &guess)
{
    return findingsOf(record, guess, [](Subject subject) { return subject == Subject::Pixels; });
}

QList<ImageFinding> ImageChecks::frameFindings(const ImageMetadata &record)
{
    return findingsOf(record, FrameGuess(),
                      [](Subject subject) { return subject == Subject::Frames; });
}

// Two fixed edges that together reach or exceed the frame. When one of them does so alone and the
// other does not, that one is the mistake, and no fixed edge there is the sound correction.
QList<ImageFinding> ImageChecks::fixedEdgeFindings(const ImageMetadata &record,
                                                   Qt::Orientation axis)
{
    const bool vertical = axis == Qt::Vertical;
    const ImageProperty first = vertical ? ImageProperty::FixedTop : ImageProperty::FixedLeft;
    const ImageProperty second = vertical ? ImageProperty::FixedBottom : ImageProperty::FixedRight;
    const QString firstText = record.value(first);
    const QString secondText = record.value(second);
    if (!PropertyRules::isInteger(firstText) || !PropertyRules::isInteger(secondText))
        return {};
    // Wide enough for two of the largest numbers a cell accepts. A negative edge keeps no pixels,
    // so it makes no room for the other.
    const qint64 firstEdge = ResizeMargins::pixels(firstText);
    const qint64 secondEdge = ResizeMargins::pixels(secondText);
    const qint64 sum = firstEdge + secondEdge;
    // Edges of no pixels fit in any frame, whose size is then not worked out.
    if (sum <= 0)
        return {};
    // An image that is not split into frames is one frame.
    const QSize frame = FrameGeometry(record).frameOrPicture(1).size();
    const int frameSize = vertical ? frame.height() : frame.width();
    if (frameSize <= 0 || sum < frameSize)
        return {};

    const QString verb = sum == frameSize ? tr("reaches") : tr("exceeds");
    const QString text =
            tr("%1 + %2 = %3 %4 the frame %5 of %6 pixels.")
                    .arg(PropertyRules::key(first), PropertyRules::key(second),
                         QString::number(sum), verb, vertical ? tr("height") : tr("width"),
                         QString::number(frameSize));
    const QString none = QStringLiteral("0");
    if (firstEdge >= frameSize && secondEdge < frameSize)
        return { ImageFinding(text, first, none) };
    if (secondEdge >= frameSize && firstEdge < frameSize)
        return { ImageFinding(text, second, none) };
    return { ImageFinding(text) };
}

QList<ImageFinding> ImageChecks::unreadLineFindings(const ImageMetadata &record)
{
    // Every line of a repairable file has its meaning.
    if (repairCovers(record))
        return {};
    // The record keeps the first few lines, shortened: a junk file may hold a million.
    // The values were read without them; whatever a value lacks is a finding of its own.
    const ImageFinding::Severity hint = ImageFinding::Severity::Hint;
    QList<ImageFinding> findings;
    const QStringList kept = record.unreadLines();
    for (const QString &line : kept)
        findings.append(ImageFinding(tr("Line not read: \"%1\"").arg(line), hint));
    // The lines past the part that was read are not counted: say what was read instead.
    if (record.textFileSnapshot().wasCut())
        findings.append(ImageFinding(
                tr("The text file is larger than 1 MiB; only its first 1 MiB was read."), hint));
    else if (record.unreadLineCount() > kept.size())
        findings.append(ImageFinding(
                tr("%1 more lines not read.").arg(record.unreadLineCount() - kept.size()), hint));
    return findings;
}

QList<ImageFinding> ImageChecks::repairFindings(const ImageMetadata &record)
{
    if (!repairOffered(record))
        return {};
    const TextFileIntent &intent = record.textFileIntent();
    QVector<ImageFinding::Change> fix;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        fix.append({ property, intent.value(property) });
    }
    QString text = tr("This text file can be repaired:");
    for (const QString &repair : intent.repairs())
        text += QStringLiteral("\n- ") + repair;
    ImageFinding finding(text, fix, tr("Repair this text file"));
    finding.setLine(tr("repairable: %1").arg(intent.repairs().join(QStringLiteral("; "))));
    return { finding };
}
