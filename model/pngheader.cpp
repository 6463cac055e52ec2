#include "pngheader.h"

#include "regularfile.h"

#include <QFile>
#include <QIODevice>
#include <QString>

namespace {

// Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4), bit depth,
// colour type, compression, filter and interlace method (1 each).
constexpr int headerBytes = 8 + 8 + 13;
constexpr char signature[] = "\x89PNG\r\n\x1a\n";

enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

// A file with more chunks than this before its image data is not a real picture; stop walking.
constexpr int maxChunksBeforeData = 256;

quint32 bigEndian32(const char *bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

bool isColourType(int type)
{
    return type == Grey || type == Rgb || type == Palette || type == GreyAlpha || type == RgbAlpha;
}

} // namespace

PngHeader PngHeader::read(const QString &path)
{
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return PngHeader();
    return read(file);
}

PngHeader PngHeader::read(QIODevice &device)
{
    PngHeader header;
    char bytes[headerBytes];
    if (device.read(bytes, headerBytes) != headerBytes)
        return header;
    if (QByteArray::fromRawData(bytes, 8) != QByteArray::fromRawData(signature, 8)
        || bigEndian32(bytes + 8) != 13 || QByteArray::fromRawData(bytes + 12, 4) != "IHDR")
        return header;

    const quint32 width = bigEndian32(bytes + 16);
    const quint32 height = bigEndian32(bytes + 20);
    const int colourType = uchar(bytes[25]);
    // PNG limits both sides to 2^31 - 1; zero is not a picture.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu
        || !isColourType(colourType))
        return header;

    header.m_valid = true;
    header.m_width = int(width);
    header.m_height = int(height);
    header.m_colourType = colourType;
    // Images with an alpha channel need no walk: they are transparent whatever follows.
    if (colourType != GreyAlpha && colourType != RgbAlpha)
        header.findTransparencyChunk(device);
    return header;
}

bool PngHeader::hasTransparency() const
{
    return m_colourType == GreyAlpha || m_colourType == RgbAlpha || m_transparencyChunk;
}

void PngHeader::findTransparencyChunk(QIODevice &device)
{
    // The IHDR chunk's CRC follows its data.
    qint64 chunkStart = headerBytes + 4;
    for (int chunk = 0; chunk < maxChunksBeforeData; ++chunk) {
        char head[8];
        if (device.size() < chunkStart + 8 || !device.seek(chunkStart) || device.read(head, 8) != 8)
            return;
        const QByteArray type = QByteArray::fromRawData(head + 4, 4);
        if (type == "tRNS") {
            m_transparencyChunk = true;
            return;
        }
        if (type == "IDAT" || type == "IEND")
            return;
        // Length, type, data and CRC.
        chunkStart += 8 + qint64(bigEndian32(head)) + 4;
    }
}
