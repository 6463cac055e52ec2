#include "pngheader.h"

#include "pngchunkreader.h"
#include "regularfile.h"

#include <QFile>
#include <QIODevice>

#include <cstring>

namespace {

// Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4), bit depth,
// colour type, compression, filter and interlace method (1 each), and its CRC (4).
constexpr int headerBytes = PngChunkReader::signatureBytes + 8 + 13;
// The header and the chunks before the image data of nearly every file, in one read.
constexpr qint64 firstBytes = 4096;

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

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
            [&bytes, &pastEnd](qint64 at, char *into, qint64 count) {
                const qint64 copied = qBound(qint64(0), qint64(bytes.size()) - at, count);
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
    return read(PngChunkReader::readAt(device), device.size());
}

PngHeader PngHeader::read(const PngChunkReader::ReadAt &readAt, qint64 fileSize)
{
    PngHeader header;
    char bytes[headerBytes];
    const qint64 got = readAt(0, bytes, headerBytes);
    if (!PngChunkReader::hasSignature(bytes, got))
        return header;
    if (got != headerBytes) {
        header.m_problem = tr("the file ends inside its header");
        return header;
    }
    if (PngChunkReader::bigEndian32(bytes + 8) != 13
        || QByteArray::fromRawData(bytes + 12, 4) != "IHDR") {
        header.m_problem = tr("the first chunk is not a 13-byte IHDR chunk");
        return header;
    }

    quint32 width = 0;
    quint32 height = 0;
    PngChunkReader::statedSize(bytes, got, &width, &height);
    const int bitDepth = uchar(bytes[24]);
    const int colourType = uchar(bytes[25]);
    if (width == 0 || height == 0 || width > PngChunkReader::largest
        || height > PngChunkReader::largest)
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

bool PngHeader::walkToImageData(const PngChunkReader::ReadAt &readAt, qint64 size)
{
    // Each chunk is seeked over, never read: the walk costs one small read per chunk, and ends at
    // the file's end whatever the chunks claim. The IHDR chunk's CRC follows its data.
    PngChunkReader chunks(readAt, size, headerBytes + 4);
    bool palette = false;
    PngChunkReader::Chunk chunk;
    while (chunks.next(&chunk) == PngChunkReader::Read) {
        // Image data cut short is the decoder's to find: the header before it is whole.
        if (chunk.type == "IDAT") {
            if (m_colourType == Palette && !palette) {
                m_problem = tr("a palette image has no PLTE chunk before its image data");
                return false;
            }
            return true;
        }
        if (!chunks.fits(chunk)) {
            m_problem = PngChunkReader::runsPast(chunk);
            return false;
        }
        if (chunk.type == "IEND") {
            m_problem = PngChunkReader::noImageData();
            return false;
        }
        if (chunk.type == "PLTE")
            palette = true;
        else if (chunk.type == "tRNS")
            m_transparencyChunk = true;
    }
    m_problem = tr("the file ends before its image data");
    return false;
}
