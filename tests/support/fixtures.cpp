/*
 * Builds the pictures, PNG byte streams, text files and special files that tests put into
 * temporary folders. Filmstrips and nine-region pictures are filled from frameColour, unusedColour
 * and regionColour, so a test can check any pixel of a cut frame or region by calling the same
 * functions. A PNG is either saved through QImage or laid out chunk by chunk with pngChunk. Laying
 * out the chunks lets a test make headers with no decodable data, or a small file that expands to
 * a huge image. The write helpers only warn on failure and return the path they aimed at.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#ifdef Q_OS_UNIX
#    include <sys/socket.h>
#    include <sys/stat.h>
#    include <sys/un.h>
#    include <unistd.h>
#endif

QString Fixtures::writePng(const QString &folder, const QString &fileName, int width, int height,
                           const QColor &colour)
{
    // An opaque colour makes a PNG without an alpha channel, as an opaque picture is saved.
    QImage image(width, height,
                 colour.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(colour);
    return writeImage(folder, fileName, image);
}

QString Fixtures::writeImage(const QString &folder, const QString &fileName, const QImage &image)
{
    const QString path = QDir(folder).filePath(fileName);
    // The file is saved as PNG whatever its suffix. A failure only warns and the path is still
    // returned, so the test notices only when it later reads the file.
    if (!image.save(path, "PNG"))
        qWarning("could not write the fixture %s", qPrintable(path));
    return path;
}

QImage Fixtures::strip(int frames, const QSize &frame, int remainder, bool horizontal)
{
    // The remainder adds pixels only along the divided axis. For example, 3 frames of 10×20 with
    // remainder 2, horizontal, give a 32×20 picture whose last two columns belong to no frame.
    const QSize size = horizontal ? QSize(frames * frame.width() + remainder, frame.height())
                                  : QSize(frame.width(), frames * frame.height() + remainder);
    QImage image(size, QImage::Format_ARGB32);
    // The fill comes first so that the remainder, which no frame covers, keeps unusedColour.
    image.fill(unusedColour());
    // Frames count from 1, so frame k starts (k - 1) frame widths or heights in and takes
    // frameColour(k).
    for (int k = 1; k <= frames; ++k) {
        const QPoint at = horizontal ? QPoint((k - 1) * frame.width(), 0)
                                     : QPoint(0, (k - 1) * frame.height());
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                image.setPixelColor(at + QPoint(x, y), frameColour(k));
        }
    }
    return image;
}

// Frame 1 gives (40, 100, 170) and frame 2 gives (80, 170, 140).
QColor Fixtures::frameColour(int frame)
{
    // Neighbouring frames differ in every channel.
    return QColor((frame * 40) % 200, 30 + (frame * 70) % 200, 200 - (frame * 30) % 150);
}

QImage Fixtures::nineRegions(const QSize &size, const QMargins &fixed)
{
    // These are the boundaries of the three columns and rows: the fixed margins at each side and
    // the rest in the middle. With width 10, left 2 and right 3 the columns are {0, 2, 7, 10}, so
    // x 0–1, 2–6 and 7–9.
    const int columns[] = { 0, fixed.left(), size.width() - fixed.right(), size.width() };
    const int rows[] = { 0, fixed.top(), size.height() - fixed.bottom(), size.height() };
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A pixel falls in the first band whose end lies beyond it. A zero margin leaves its
            // outer band empty, because x < 0 never holds and x < width always does.
            const int row = y < rows[1] ? 0 : (y < rows[2] ? 1 : 2);
            const int column = x < columns[1] ? 0 : (x < columns[2] ? 1 : 2);
            image.setPixelColor(x, y, regionColour(row, column));
        }
    }
    return image;
}

QColor Fixtures::regionColour(int row, int column)
{
    // Columns step red and rows step green by 80, so the nine regions get nine distinct colours,
    // from (40, 40, 200) at top left to (200, 200, 200) at bottom right.
    return QColor(40 + 80 * column, 40 + 80 * row, 200);
}

QString Fixtures::writeFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    // A short write counts as a failure too, yet it only warns and the path is returned anyway.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("could not write the fixture %s", qPrintable(path));
    return path;
}

QByteArray Fixtures::readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, which cannot be told apart from an empty
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

namespace {

// The most significant byte comes first, as PNG stores lengths, sizes and CRCs: 0x01020304 becomes
// the bytes 01 02 03 04.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The CRC-32 of PNG chunks (ISO 3309), bit by bit: chunks here are small.
quint32 crc32(const QByteArray &bytes)
{
    // The register starts at all ones and is inverted at the end. The inner loop shifts out one
    // bit at a time and applies the polynomial only when the bit shifted out was 1.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

const QByteArray signature("\x89PNG\r\n\x1a\n", 8);

// These are the thirteen bytes of IHDR: width, height, bit depth, colour type, then zero for the
// compression, filter and interlace methods.
QByteArray header(quint32 width, quint32 height, int bitDepth, int colourType)
{
    return bigEndian32(width) + bigEndian32(height) + QByteArray(1, char(bitDepth))
            + QByteArray(1, char(colourType)) + QByteArray(3, '\0');
}

} // namespace

QByteArray Fixtures::pngChunk(const QByteArray &type, const QByteArray &data, bool withCrc)
{
    // The CRC covers the type and the data but not the length.
    return bigEndian32(quint32(data.size())) + type + data
            + bigEndian32(withCrc ? crc32(type + data) : 0);
}

QByteArray Fixtures::pngHeaderBytes(quint32 width, quint32 height, int colourType,
                                    const QList<QByteArray> &chunksBeforeData)
{
    // Each extra chunk carries three zero bytes of data, enough for a reader that only walks chunk
    // headers to step over it.
    QByteArray bytes = signature + pngChunk("IHDR", header(width, height, 8, colourType));
    for (const QByteArray &type : chunksBeforeData)
        bytes += pngChunk(type, QByteArray(3, '\0'));
    return bytes + pngChunk("IDAT") + pngChunk("IEND");
}

QString Fixtures::writePicturesFolder(const QString &folder, const QStringList &images)
{
    // mkpath creates missing parents. Each text file takes the image's complete base name, so
    // knob.png gets knob.txt.
    QDir().mkpath(folder);
    for (const QString &image : images) {
        writePng(folder, image, 8, 8);
        writeFile(folder, QFileInfo(image).completeBaseName() + QStringLiteral(".txt"),
                  textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0"));
    }
    return folder;
}

QString Fixtures::writeBlankPng(const QString &folder, const QString &fileName, quint32 width,
                                quint32 height)
{
    // Each row is a filter byte and the pixels, eight to a byte, all zero.
    const QByteArray rows(int(height * (1 + (width + 7) / 8)), '\0');
    // qCompress puts the length before the zlib stream that PNG wants.
    const QByteArray data = qCompress(rows, 9).mid(4);
    // Every CRC is computed here, because a real decoder checks them. Bit depth 1 with colour type
    // 0 gives one-bit greyscale, so a 1000×1000 picture is 1000 rows of 126 bytes before
    // compression.
    const QByteArray bytes = signature + pngChunk("IHDR", header(width, height, 1, 0), true)
            + pngChunk("IDAT", data, true) + pngChunk("IEND", QByteArray(), true);
    return writeFile(folder, fileName, bytes);
}

bool Fixtures::makeFifo(const QString &path)
{
#ifdef Q_OS_UNIX
    // The FIFO is readable and writable by its owner only. The call returns false when the path
    // already exists or the system refuses.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path)
    return false;
#endif
}

bool Fixtures::makeSocket(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    // The path and its terminating zero must fit in the fixed-size sun_path, otherwise the
    // function returns false before making any socket.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0)
        return false;
    // Binding leaves the socket file behind, which is all a test needs.
    const bool bound =
            ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(listener);
    return bound;
#else
    Q_UNUSED(path)
    return false;
#endif
}

// The nine values fill the fields in this order, a blank line follows, and the text is encoded as
// UTF-8.
QByteArray Fixtures::textFile(const QString &alpha, const QString &animations,
                              const QString &horizontal, const QString &verticalResizable,
                              const QString &horizontalResizable, const QString &top,
                              const QString &bottom, const QString &left, const QString &right)
{
    return QStringLiteral("Has Alpha Channel: %1\n"
                          "Number of Animations: %2\n"
                          "Horizontal Animation: %3\n"
                          "Vertical Resizable: %4\n"
                          "Horizontal Resizable: %5\n"
                          "Fixed Top: %6\n"
                          "Fixed Bottom: %7\n"
                          "Fixed Left: %8\n"
                          "Fixed Right: %9\n\n")
            .arg(alpha, animations, horizontal, verticalResizable, horizontalResizable, top, bottom,
                 left, right)
            .toUtf8();
}

QByteArray Fixtures::framesFile(const QString &animations, const QString &horizontal)
{
    return textFile(QStringLiteral("yes"), animations, horizontal, QStringLiteral("no"),
                    QStringLiteral("no"), QStringLiteral("0"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("0"));
}
