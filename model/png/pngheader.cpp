#include "pngheader.h"

#include "regularfile.h"

#include <QFile>
#include <QIODevice>

#include <cstring>

namespace {

// Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4), bit depth,
// colour type, compression, filter and interlace method (1 each), and its CRC (4).
constexpr int signatureBytes = 8;
constexpr int headerBytes = signatureBytes + 8 + 13;
constexpr char signature[] = "\x89PNG\r\n\x1a\n";
// PNG limits lengths and both sides to 2^31 - 1.
constexpr quint32 largest = 0x7fffffffu;
// The header and the chunks before the image data of nearly every file, in one read.
constexpr qint64 firstBytes = 4096;

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

quint32 bigEndian32(const char *bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

bool isColourType(int type)
{
    return type == Grey || type == Rgb || type == Palette || type == GreyAlpha || type == RgbAlpha;
}

// The bit depths that the PNG standard allows for each colour type.
bool allowsBitDepth(int colourType, int bitDepth)
{
    switch (colourType) {
    case Grey:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case Palette:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    default:
        return bitDepth == 8 || bitDepth == 16;
    }
}

} // namespace

PngHeader PngHeader::read(const QString &path, RegularFile::Look look)
{
    const RegularFile::Contents first =
            RegularFile::read(path, firstBytes, RegularFile::FollowLinks, look);
    if (first.status != RegularFile::Opened)
        return PngHeader();
    const QByteArray &bytes = first.bytes;
    bool pastEnd = false;
    const PngHeader header = read(
            [&bytes, &pastEnd](qint64 at, char *into, int count) {
                const qint64 copied = qBound(qint64(0), qint64(bytes.size()) - at, qint64(count));
                if (copied > 0)
                    std::memcpy(into, bytes.constData() + at, size_t(copied));
                pastEnd = pastEnd || copied < count;
                return copied;
            },
            first.size);
    if (!pastEnd || bytes.size() >= first.size)
        return header;
    // Chunks before the image data that fill more than the first bytes, such as a colour profile
    // or metadata, are walked in the file itself.
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return PngHeader();
    return read(file);
}

PngHeader PngHeader::read(QIODevice &device)
{
    return read(
            [&device](qint64 at, char *into, int count) {
                return device.seek(at) ? device.read(into, count) : qint64(-1);
            },
            device.size());
}

PngHeader PngHeader::read(const ReadAt &readAt, qint64 fileSize)
{
    PngHeader header;
    char bytes[headerBytes];
    const qint64 got = readAt(0, bytes, headerBytes);
    if (got < signatureBytes
        || QByteArray::fromRawData(bytes, signatureBytes)
                != QByteArray::fromRawData(signature, signatureBytes))
        return header;
    if (got != headerBytes) {
        header.m_problem = tr("the file ends inside its header");
        return header;
    }
    if (bigEndian32(bytes + 8) != 13 || QByteArray::fromRawData(bytes + 12, 4) != "IHDR") {
        header.m_problem = tr("the first chunk is not a 13-byte IHDR chunk");
        return header;
    }

    const quint32 width = bigEndian32(bytes + 16);
    const quint32 height = bigEndian32(bytes + 20);
    const int bitDepth = uchar(bytes[24]);
    const int colourType = uchar(bytes[25]);
    if (width == 0 || height == 0 || width > largest || height > largest)
        header.m_problem = tr("a size of %1 x %2 pixels is not allowed").arg(width).arg(height);
    else if (!isColourType(colourType))
        header.m_problem = tr("colour type %1 does not exist").arg(colourType);
    else if (!allowsBitDepth(colourType, bitDepth))
        header.m_problem =
                tr("bit depth %1 is not allowed for colour type %2").arg(bitDepth).arg(colourType);
    else if (bytes[26] != 0 || bytes[27] != 0 || uchar(bytes[28]) > 1)
        header.m_problem = tr("unknown compression, filter or interlace method");
    header.m_colourType = colourType;
    if (!header.m_problem.isEmpty() || !header.walkToImageData(readAt, fileSize)) {
        // Nothing of a broken header is told but why.
        PngHeader broken;
        broken.m_problem = header.m_problem;
        return broken;
    }

    header.m_valid = true;
    header.m_width = int(width);
    header.m_height = int(height);
    return header;
}

bool PngHeader::hasTransparency() const
{
    return m_colourType == GreyAlpha || m_colourType == RgbAlpha || m_transparencyChunk;
}

bool PngHeader::walkToImageData(const ReadAt &readAt, qint64 size)
{
    // Each chunk is seeked over, never read: the walk costs one small read per chunk, and ends at
    // the file's end whatever the chunks claim.
    // The IHDR chunk's CRC follows its data.
    qint64 chunkStart = headerBytes + 4;
    bool palette = false;
    while (chunkStart + 8 <= size) {
        char head[8];
        if (readAt(chunkStart, head, 8) != 8)
            break;
        const quint32 length = bigEndian32(head);
        const QString type = QString::fromLatin1(head + 4, 4);
        // Image data cut short is the decoder's to find: the header before it is whole.
        if (type == QLatin1String("IDAT")) {
            if (m_colourType == Palette && !palette) {
                m_problem = tr("a palette image has no PLTE chunk before its image data");
                return false;
            }
            return true;
        }
        if (length > largest || chunkStart + 12 + qint64(length) > size) {
            m_problem = tr("the %1 chunk at byte %2 runs past the end of the file")
                                .arg(type)
                                .arg(chunkStart);
            return false;
        }
        if (type == QLatin1String("IEND")) {
            m_problem = tr("the file holds no image data (IDAT)");
            return false;
        }
        if (type == QLatin1String("PLTE"))
            palette = true;
        else if (type == QLatin1String("tRNS"))
            m_transparencyChunk = true;
        // Length, type, data and CRC.
        chunkStart += 12 + qint64(length);
    }
    m_problem = tr("the file ends before its image data");
    return false;
}
