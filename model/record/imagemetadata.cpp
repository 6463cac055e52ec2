#include "imagemetadata.h"

#include "defaultproperties.h"
#include "folderfile.h"
#include "foldernames.h"
#include "framegeometry.h"
#include "regularfile.h"
#include "textencoding.h"
#include "textfilebatch.h"
#include "textfileformat.h"

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Beside the image, under its name: no folder object is made for each of thousands of images.
QString textFilePath(const QFileInfo &imageFile)
{
    const QString image = imageFile.absoluteFilePath();
    return image.left(image.lastIndexOf(QLatin1Char('/')) + 1)
            + FolderNames::textFileName(imageFile.fileName());
}

RegularFile::Look lookBeforeOpening(PicturesFolder::Seen seen)
{
    return seen == PicturesFolder::Seen::PlainFile ? RegularFile::ListedPlainFile
                                                   : RegularFile::LookFirst;
}

} // namespace

ImageMetadata::ImageMetadata(const QFileInfo &imageFile)
    : ImageMetadata(imageFile, nullptr)
{ }

ImageMetadata::ImageMetadata(const QFileInfo &imageFile, const PicturesFolder &listing)
    : ImageMetadata(imageFile, &listing)
{ }

ImageMetadata::ImageMetadata(const QFileInfo &imageFile, const PicturesFolder *listing)
    : m_imageFile(imageFile)
    , m_textFile(textFilePath(imageFile))
{
    const auto seen = [listing](const QFileInfo &file) {
        return listing ? listing->seen(file.fileName()) : PicturesFolder::Seen::File;
    };
    readPngHeader(seen(m_imageFile));
    // A file that the encoded name does not reach may simply be gone; only a listing tells.
    m_unreadableName = !m_pngHeader.isValid() && !m_imageFile.exists() && !m_imageFile.isSymLink()
            && FolderFile::unencodableNames(m_imageFile.absolutePath())
                       .contains(m_imageFile.fileName());
    if (m_unreadableName) {
        m_textFileProblem = FolderFile::unreadableName();
        return;
    }
    readTextFile(seen(m_textFile));
}

QString ImageMetadata::displayName(const QFileInfo &imageFile)
{
    return imageFile.completeBaseName();
}

QString ImageMetadata::value(ImageProperty property) const
{
    return m_values[PropertyRules::index(property)];
}

bool ImageMetadata::setValue(ImageProperty property, const QString &text)
{
    QString &stored = m_values[PropertyRules::index(property)];
    if (stored == text)
        return false;
    stored = text;
    m_modified = true;
    return true;
}

bool ImageMetadata::setHasAlphaChannel(const QString &text)
{
    return setValue(ImageProperty::HasAlphaChannel, text);
}

bool ImageMetadata::setNumberOfAnimations(const QString &text)
{
    return setValue(ImageProperty::NumberOfAnimations, text);
}

bool ImageMetadata::setHorizontalAnimation(const QString &text)
{
    return setValue(ImageProperty::HorizontalAnimation, text);
}

bool ImageMetadata::setVerticalResizable(const QString &text)
{
    return setValue(ImageProperty::VerticalResizable, text);
}

bool ImageMetadata::setHorizontalResizable(const QString &text)
{
    return setValue(ImageProperty::HorizontalResizable, text);
}

bool ImageMetadata::setFixedTop(const QString &text)
{
    return setValue(ImageProperty::FixedTop, text);
}

bool ImageMetadata::setFixedBottom(const QString &text)
{
    return setValue(ImageProperty::FixedBottom, text);
}

bool ImageMetadata::setFixedLeft(const QString &text)
{
    return setValue(ImageProperty::FixedLeft, text);
}

bool ImageMetadata::setFixedRight(const QString &text)
{
    return setValue(ImageProperty::FixedRight, text);
}

int ImageMetadata::frameWidth() const
{
    const FrameGeometry geometry(*this);
    if (!geometry.hasDirection())
        return -1;
    // Across the frames the picture's whole side, also when the count is no number.
    return geometry.isHorizontal() ? geometry.frameSize().width() : imageWidth();
}

int ImageMetadata::frameHeight() const
{
    const FrameGeometry geometry(*this);
    if (!geometry.hasDirection())
        return -1;
    return geometry.isHorizontal() ? imageHeight() : geometry.frameSize().height();
}

void ImageMetadata::setToDefaults(QSharedPointer<DefaultProperties> defaults)
{
    const std::array<QString, PropertyRules::count> values = defaultValues(*defaults);
    std::copy(values.cbegin(), values.cend(), std::begin(m_values));
}

std::array<QString, PropertyRules::count>
ImageMetadata::defaultValues(const DefaultProperties &defaults) const
{
    std::array<QString, PropertyRules::count> values;
    auto set = [&values](ImageProperty property, const QString &text) {
        values[PropertyRules::index(property)] = text;
    };
    set(ImageProperty::HasAlphaChannel, PropertyRules::yesNo(defaults.hasAlpha));
    set(ImageProperty::NumberOfAnimations, QString::number(defaults.numAnimations, 10));
    set(ImageProperty::VerticalResizable, PropertyRules::yesNo(defaults.verticalResizable));
    set(ImageProperty::HorizontalResizable, PropertyRules::yesNo(defaults.horizontalResizable));
    set(ImageProperty::FixedTop, QString::number(defaults.fixedTop, 10));
    set(ImageProperty::FixedBottom, QString::number(defaults.fixedBottom, 10));
    set(ImageProperty::FixedLeft, QString::number(defaults.fixedLeft, 10));
    set(ImageProperty::FixedRight, QString::number(defaults.fixedRight, 10));

    // A stored value outside the enumeration leaves a direction as it was; with none to keep, it
    // counts as automatic, so that no file is written with an empty direction.
    DefaultProperties::HorizontalAnimationValue direction = defaults.horizontalAnimation;
    if (!defaults.hasKnownDirection()) {
        if (!horizontalAnimation().isEmpty()) {
            set(ImageProperty::HorizontalAnimation, horizontalAnimation());
            return values;
        }
        direction = DefaultProperties::AutoDetermine;
    }
    switch (direction) {
    case DefaultProperties::Yes:
        set(ImageProperty::HorizontalAnimation, PropertyRules::yesNo(true));
        break;
    case DefaultProperties::No:
        set(ImageProperty::HorizontalAnimation, PropertyRules::yesNo(false));
        break;
    case DefaultProperties::AutoDetermine:
        set(ImageProperty::HorizontalAnimation,
            PropertyRules::yesNo(defaults.numAnimations > 1 && imageWidth() > imageHeight()));
        break;
    }
    return values;
}

QByteArray ImageMetadata::textFileBytes() const
{
    QByteArray bytes;
    // A text-mode stream writes the platform's line ends, in the locale's encoding.
    QTextStream stream(&bytes, QIODevice::WriteOnly | QIODevice::Text);
    TextEncoding::useSystem(stream);
    TextFileFormat::Values values;
    std::copy(std::cbegin(m_values), std::cend(m_values), values.begin());
    stream << TextFileFormat::text(values);
    stream.flush();
    return bytes;
}

bool ImageMetadata::writeTextFile()
{
    return TextFileBatch::writeOne(*this);
}

bool ImageMetadata::textFileChangedOnDisk() const
{
    return m_textFileSnapshot.changedOnDisk(m_textFile.absoluteFilePath());
}

bool ImageMetadata::editedSinceRead(ImageProperty property) const
{
    const int index = PropertyRules::index(property);
    return m_values[index] != m_valuesOnDisk[size_t(index)];
}

bool ImageMetadata::editedSinceRead() const
{
    for (int i = 0; i < PropertyRules::count; ++i) {
        if (editedSinceRead(PropertyRules::property(i)))
            return true;
    }
    return false;
}

void ImageMetadata::wroteTextFile(const QByteArray &bytes)
{
    std::copy(std::cbegin(m_values), std::cend(m_values), m_valuesOnDisk.begin());
    m_textFileSnapshot = TextFileSnapshot::written(bytes);
    // The file is exact now.
    m_intent = TextFileIntent();
}

void ImageMetadata::readTextFile(PicturesFolder::Seen seen)
{
    if (seen == PicturesFolder::Seen::Nothing)
        return;
    const QString path = m_textFile.filePath();
    QByteArray bytes;
    m_textFileSnapshot = TextFileSnapshot::read(path, &bytes, lookBeforeOpening(seen));
    switch (m_textFileSnapshot.status()) {
    case RegularFile::Opened:
        break;
    case RegularFile::Missing:
        // A broken link, or one that leads out of the folder to nothing.
        m_textFileProblem = FolderFile::reason(FolderFile::inspect(path));
        return;
    case RegularFile::NotRegular:
        // Or a link out of the folder, which is never read.
        m_textFileProblem = FolderFile::reason(FolderFile::inspect(path) == FolderFile::LinksOutside
                                                       ? FolderFile::LinksOutside
                                                       : FolderFile::NotRegular);
        return;
    case RegularFile::Unreadable:
        m_textFileProblem = FolderFile::unreadable();
        return;
    }
    m_hadTextFile = true;

    // Carriage returns are dropped after decoding (system encoding, byte-order-mark detection); a
    // text-mode file would drop them before and garble UTF-16.
    QString text = TextFileFormat::decode(bytes);
    // Without line feeds, lines ended by carriage returns alone become one line.
    m_carriageReturnLineEnds =
            !text.contains(QLatin1Char('\n')) && text.trimmed().contains(QLatin1Char('\r'));
    const QString withReturns = text;
    text.remove(QLatin1Char('\r'));

    QBitArray used;
    bool plain = false;
    const TextFileFormat::Values values = TextFileFormat::read(text, &used, &plain);
    std::copy(values.cbegin(), values.cend(), std::begin(m_values));
    if (!plain) {
        // What is left out of a file cut short is not known, so nothing is meant for sure.
        if (!m_textFileSnapshot.wasCut())
            m_intent = TextFileIntent(withReturns, values);
        collectUnreadLines(text, used);
    }
    std::copy(std::cbegin(m_values), std::cend(m_values), m_valuesOnDisk.begin());
}

// A line counts as read when a key was read from it, or it holds the value of a key read above,
// and nothing that looks like another field (a colon) is left over beside that.
void ImageMetadata::collectUnreadLines(const QString &text, const QBitArray &used)
{
    int lineStart = 0;
    while (lineStart <= text.size()) {
        int lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();

        bool touched = false;
        bool colonLeft = false;
        for (int i = lineStart; i < lineEnd; ++i) {
            if (used.testBit(i))
                touched = true;
            else if (text.at(i) == QLatin1Char(':'))
                colonLeft = true;
        }
        if ((!touched || colonLeft)
            && keepUnreadLine(QStringView(text).mid(lineStart, lineEnd - lineStart)))
            ++m_unreadLineCount;
        lineStart = lineEnd + 1;
    }
}

bool ImageMetadata::keepUnreadLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (m_unreadLines.size() < keptUnreadLines) {
        m_unreadLines.append(PropertyRules::shortened(trimmed));
    }
    return true;
}

void ImageMetadata::readPngHeader(PicturesFolder::Seen seen)
{
    // The header gives the size and the transparency; decoding every image of a folder only for
    // them would be slow.
    m_pngHeader = PngHeader::read(m_imageFile.absoluteFilePath(), lookBeforeOpening(seen));
}
