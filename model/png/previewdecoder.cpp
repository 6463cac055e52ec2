#include "previewdecoder.h"

#include "pngheader.h"
#include "regularfile.h"

#include <QFile>
#include <QImageReader>

#include <limits>

namespace {

const qint64 keptBytesPerPixel = 4;

// Formats a pixmap takes over as they are, converting in place at most. A reader that cannot tell
// the format from the header decodes nothing either.
bool keptAsDecoded(QImage::Format format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32
            || format == QImage::Format_ARGB32 || format == QImage::Format_Invalid;
}

} // namespace

qint64 PreviewDecoder::bytesToShow(const QSize &size, QImage::Format decoded)
{
    if (!size.isValid())
        return -1;
    const qint64 pixels = qint64(size.width()) * size.height();
    // Far over any budget, and too many to count in bytes.
    if (pixels > std::numeric_limits<qint64>::max() / 256)
        return std::numeric_limits<qint64>::max();
    if (keptAsDecoded(decoded))
        return pixels * keptBytesPerPixel;
    const qint64 decodedBits = QImage::toPixelFormat(decoded).bitsPerPixel();
    return pixels * keptBytesPerPixel + (pixels * decodedBits + 7) / 8;
}

bool PreviewDecoder::fitsBudget(const QSize &size, QImage::Format decoded)
{
    const qint64 bytes = bytesToShow(size, decoded);
    return bytes >= 0 && bytes <= budgetBytes;
}

QImage PreviewDecoder::decode(const QString &path, QString *refusal, QString *failure)
{
    refusal->clear();
    failure->clear();
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return QImage();
    // The PNG header tells the size even where the decoder would give up on the file later.
    const PngHeader header = PngHeader::read(file);
    if (!file.seek(0))
        return QImage();
    QImageReader reader(&file);
    // An image whose size is not told first is not decoded either: nothing bounds it.
    const QSize size = header.isValid() ? QSize(header.width(), header.height()) : reader.size();
    if (!fitsBudget(size, reader.imageFormat())) {
        if (size.isValid())
            *refusal = tr("Too large to preview: %1 x %2").arg(size.width()).arg(size.height());
        return QImage();
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        *failure = reader.errorString();
    return picture;
}
