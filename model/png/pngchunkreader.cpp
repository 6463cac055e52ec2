/*
 * Walks a PNG's chunks through a read function that the caller supplies, so the same code serves
 * an open device or bytes already in memory. Static helpers check the signature and read
 * big-endian fields from raw bytes. A reader object keeps only the file's size and where the next
 * chunk starts, which next moves on by each chunk's stated length without touching its data. The
 * caller then asks fits and crcProblem about the chunk that next filled in, and the message
 * helpers give the wording that both checkers share.
 */
#include "pngchunkreader.h"

#include <QIODevice>

#include <array>
#include <cstring>
#include <utility>

namespace {

constexpr char signature[] = "\x89PNG\r\n\x1a\n";
// The signature, then the IHDR chunk's length and type, then its width and height.
constexpr int widthAt = PngChunkReader::signatureBytes + 8;
// Width at byte 16 and height at byte 20, so statedSize needs at least 24 bytes.
constexpr int heightAt = widthAt + 4;
// Chunk data is read in blocks of this size, so that a large image never sits in memory.
constexpr qint64 blockBytes = 64 * 1024;

// The CRC-32 of ISO 3309 that PNG chunks carry, continued over each block.
quint32 updateCrc(quint32 crc, const char *bytes, qint64 length)
{
    // Built once, on the first call, as a static local.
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

// All four letters, whatever they are: Qt 5 would stop a QByteArray at a zero byte.
QString typeName(const PngChunkReader::Chunk &chunk)
{
    return QString::fromLatin1(chunk.type.constData(), chunk.type.size());
}

} // namespace

bool PngChunkReader::hasSignature(const char *bytes, qint64 size)
{
    return size >= signatureBytes && std::memcmp(bytes, signature, signatureBytes) == 0;
}

bool PngChunkReader::hasSignature(const QByteArray &bytes)
{
    return hasSignature(bytes.constData(), bytes.size());
}

quint32 PngChunkReader::bigEndian32(const char *bytes)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

bool PngChunkReader::statedSize(const char *bytes, qint64 size, quint32 *width, quint32 *height)
{
    // The IHDR length and type are not checked here, only that the signature and 24 bytes are
    // present.
    if (!hasSignature(bytes, size) || size < heightAt + 4)
        return false;
    *width = bigEndian32(bytes + widthAt);
    *height = bigEndian32(bytes + heightAt);
    return true;
}

PngChunkReader::ReadAt PngChunkReader::readAt(QIODevice &device)
{
    return [&device](qint64 at, char *into, qint64 count) {
        // A failed seek gives -1, as ReadAt promises; a read near the end gives fewer bytes.
        return device.seek(at) ? device.read(into, count) : qint64(-1);
    };
}

PngChunkReader::PngChunkReader(ReadAt readAt, qint64 fileSize, qint64 firstChunk)
    : m_readAt(std::move(readAt))
    , m_size(fileSize)
    , m_position(firstChunk)
{ }

bool PngChunkReader::startsWithSignature() const
{
    char head[signatureBytes];
    // A read of -1 or of fewer than eight bytes fails the size test before any uninitialised byte
    // is compared.
    return hasSignature(head, m_readAt(0, head, signatureBytes));
}

PngChunkReader::Step PngChunkReader::next(Chunk *chunk)
{
    // Example: at position 16 in a 20-byte file, 24 > 20 gives End, though four bytes are left.
    if (m_position + 8 > m_size)
        return End;
    char head[8];
    if (m_readAt(m_position, head, 8) != 8)
        return Unreadable;
    chunk->start = m_position;
    chunk->length = bigEndian32(head);
    chunk->type = QByteArray(head + 4, 4);
    // The position moves by the stated length unchecked, so the caller must ask fits; a length
    // past the file makes the following call return End.
    m_position = chunk->end();
    return Read;
}

bool PngChunkReader::fits(const Chunk &chunk) const
{
    return chunk.length <= largest && chunk.end() <= m_size;
}

QString PngChunkReader::crcProblem(const Chunk &chunk) const
{
    quint32 crc = updateCrc(0xffffffffu, chunk.type.constData(), 4);
    qint64 at = chunk.start + 8;
    // A zero-length chunk gets an empty block and skips the loop, so only its type enters the CRC.
    QByteArray block(int(qMin(qint64(chunk.length), blockBytes)), Qt::Uninitialized);
    for (qint64 left = chunk.length; left > 0;) {
        const qint64 got = m_readAt(at, block.data(), qMin(left, blockBytes));
        // Zero counts as failure too, or a file cut short would keep the loop going forever.
        if (got <= 0)
            return unreadablePast(at);
        crc = updateCrc(crc, block.constData(), got);
        at += got;
        left -= got;
    }
    char stored[4];
    const qint64 got = m_readAt(at, stored, 4);
    // The reported byte counts what was read: two CRC bytes read at 1000 give "past byte 1002"; -1
    // counts as none.
    if (got != 4)
        return unreadablePast(at + qMax(got, qint64(0)));
    if ((crc ^ 0xffffffffu) != bigEndian32(stored))
        return tr("the CRC of the %1 chunk at byte %2 is wrong")
                .arg(typeName(chunk))
                .arg(chunk.start);
    return QString();
}

QString PngChunkReader::runsPast(const Chunk &chunk)
{
    return tr("the %1 chunk at byte %2 runs past the end of the file")
            .arg(typeName(chunk))
            .arg(chunk.start);
}

QString PngChunkReader::noImageData()
{
    return tr("the file holds no image data (IDAT)");
}

QString PngChunkReader::unreadablePast(qint64 byte)
{
    return tr("the file cannot be read past byte %1").arg(byte);
}
