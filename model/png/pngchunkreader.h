#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

class QIODevice;

// The layout every PNG file shares, read without decoding anything: the eight-byte signature,
// then chunks, each a length (four bytes, big-endian), a type (four letters), the data and a CRC
// of type and data (four bytes). Walks a file's chunks one at a time, and tells what is wrong with
// one in the words that PngHeader and PngVerifier both report.
class PngChunkReader
{
    Q_DECLARE_TR_FUNCTIONS(PngChunkReader)

public:
    static constexpr int signatureBytes = 8;
    // PNG limits the lengths of chunks and both sides of an image to 2^31 - 1.
    static constexpr quint32 largest = 0x7fffffffu;

    static bool hasSignature(const char *bytes, qint64 size);
    static bool hasSignature(const QByteArray &bytes);
    static quint32 bigEndian32(const char *bytes);
    // The width and height that the IHDR chunk's data states, read from a file's first bytes as
    // they stand there, whatever its length and type say; false for bytes that are no PNG's or too
    // few to hold them.
    static bool statedSize(const char *bytes, qint64 size, quint32 *width, quint32 *height);

    // Copies count bytes from the offset, and tells how many it copied: fewer at the end, -1 when
    // nothing can be read there.
    using ReadAt = std::function<qint64(qint64 at, char *into, qint64 count)>;
    // Reads the device at the offsets asked for.
    static ReadAt readAt(QIODevice &device);

    struct Chunk
    {
        // Where its length is.
        qint64 start = 0;
        quint32 length = 0;
        QByteArray type;
        // Where the next chunk starts: past the length, type, data and CRC.
        qint64 end() const { return start + 12 + qint64(length); }
    };

    // A file of this size whose first chunk to walk starts there.
    PngChunkReader(ReadAt readAt, qint64 fileSize, qint64 firstChunk = signatureBytes);

    // Whether the file starts with the signature.
    bool startsWithSignature() const;

    enum Step { Read, End, Unreadable };
    // Reads the length and type of the next chunk and moves past it: End when the file has no room
    // left for them, Unreadable when they cannot be read, and the chunk stays as it was.
    Step next(Chunk *chunk);
    // Where the next chunk starts.
    qint64 position() const { return m_position; }
    // Whether the chunk's length is one PNG allows and its data and CRC lie within the file.
    bool fits(const Chunk &chunk) const;
    // Reads the chunk's data in blocks, so that no large image sits in memory, and checks its CRC;
    // why it does not match or cannot be read, empty when it matches.
    QString crcProblem(const Chunk &chunk) const;

    // "the IDAT chunk at byte 33 runs past the end of the file"
    static QString runsPast(const Chunk &chunk);
    static QString noImageData();
    static QString unreadablePast(qint64 byte);

private:
    ReadAt m_readAt;
    qint64 m_size = 0;
    qint64 m_position = 0;
};
