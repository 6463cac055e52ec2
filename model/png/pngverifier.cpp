#include "pngverifier.h"

#include "regularfile.h"

#include <QFile>
#include <QIODevice>

#include <array>

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
constexpr int signatureBytes = 8;
constexpr quint32 largestLength = 0x7fffffffu;
// Chunk data is read in blocks of this size, so that a large image never sits in memory.
constexpr qint64 blockBytes = 64 * 1024;

quint32 bigEndian32(const char *bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The CRC-32 of ISO 3309 that PNG chunks carry, continued over each block.
quint32 updateCrc(quint32 crc, const char *bytes, qint64 length)
{
    static const auto table = [] {
        std::array<quint32, 256> built{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            built[n] = c;
        }
        return built;
    }();
    for (qint64 i = 0; i < length; ++i)
        crc = table[(crc ^ uchar(bytes[i])) & 0xffu] ^ (crc >> 8);
    return crc;
}

} // namespace

QString PngVerifier::problem(const QString &path)
{
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return tr("the file cannot be opened");
    return problem(file);
}

QString PngVerifier::problem(QIODevice &device)
{
    char head[signatureBytes];
    if (device.read(head, signatureBytes) != signatureBytes
        || QByteArray::fromRawData(head, signatureBytes)
                != QByteArray::fromRawData(signature, signatureBytes))
        return tr("no PNG signature");

    const qint64 size = device.size();
    qint64 chunkStart = signatureBytes;
    bool imageData = false;
    QByteArray block;
    for (bool first = true;; first = false) {
        if (chunkStart + 8 > size)
            return tr("the file ends without an IEND chunk");
        if (device.read(head, 8) != 8)
            return tr("the file cannot be read past byte %1").arg(chunkStart);
        const quint32 length = bigEndian32(head);
        const QByteArray type(head + 4, 4);
        if (length > largestLength || chunkStart + 12 + qint64(length) > size)
            return tr("the %1 chunk at byte %2 runs past the end of the file")
                    .arg(QString::fromLatin1(type))
                    .arg(chunkStart);
        if (first != (type == "IHDR"))
            return first ? tr("the first chunk is not IHDR")
                         : tr("a second IHDR chunk at byte %1").arg(chunkStart);

        quint32 crc = updateCrc(0xffffffffu, type.constData(), 4);
        for (qint64 left = length; left > 0;) {
            block = device.read(qMin(left, blockBytes));
            if (block.isEmpty())
                return tr("the file cannot be read past byte %1").arg(device.pos());
            crc = updateCrc(crc, block.constData(), block.size());
            left -= block.size();
        }
        char stored[4];
        if (device.read(stored, 4) != 4)
            return tr("the file cannot be read past byte %1").arg(device.pos());
        if ((crc ^ 0xffffffffu) != bigEndian32(stored))
            return tr("the CRC of the %1 chunk at byte %2 is wrong")
                    .arg(QString::fromLatin1(type))
                    .arg(chunkStart);

        if (type == "IDAT")
            imageData = true;
        if (type == "IEND")
            return imageData ? QString() : tr("the file holds no image data (IDAT)");
        chunkStart += 12 + qint64(length);
    }
}
