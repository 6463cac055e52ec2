#include "windowicon.h"

#include "pngchunkreader.h"
#include "regularfile.h"

#include <QFile>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

const int headerSize = 6;
const int entrySize = 16;

// A real icon holds a handful of sizes; a file of thousands of entries is read no further.
const int mostEntries = 32;

quint32 littleEndian32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The magnitude of a bitmap header's signed size; the smallest 32-bit number has none an int holds.
int magnitude(quint32 stored)
{
    const quint32 value = (stored & 0x80000000u) != 0 ? 0u - stored : stored;
    return value > quint32(std::numeric_limits<int>::max()) ? 0 : int(value);
}

// The pixel size that an entry's own data declares, which the directory's bytes may contradict.
QSize declaredSize(const QByteArray &data)
{
    quint32 width = 0;
    quint32 height = 0;
    if (PngChunkReader::statedSize(data.constData(), data.size(), &width, &height))
        return QSize(int(width & 0x7fffffff), int(height & 0x7fffffff));
    // A bitmap's header stores the height of the colour and mask rows together.
    if (data.size() >= 12)
        return QSize(magnitude(littleEndian32(data, 4)), magnitude(littleEndian32(data, 8)) / 2);
    return QSize();
}

bool ofIconSize(const QSize &size)
{
    return !size.isEmpty() && size.width() <= WindowIcon::largestEntry
            && size.height() <= WindowIcon::largestEntry;
}

// One entry as an icon file of its own, so that Qt's reader decodes it and no other.
QImage decodeEntry(const QByteArray &directoryEntry, const QByteArray &data)
{
    if (PngChunkReader::hasSignature(data))
        return QImage::fromData(data, "PNG");
    QByteArray single(headerSize, '\0');
    single[2] = 1;
    single[4] = 1;
    QByteArray entry = directoryEntry;
    qToLittleEndian<quint32>(quint32(headerSize + entrySize), entry.data() + 12);
    return QImage::fromData(single + entry + data, "ICO");
}

} // namespace

QIcon WindowIcon::fromFileOrBuiltIn(const QString &path)
{
    const QList<QImage> images = entries(path);
    if (images.isEmpty())
        return builtIn();
    QIcon icon;
    for (const QImage &image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon WindowIcon::builtIn()
{
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/skinmark-text-editor-%1.png").arg(size));
    return icon;
}

QList<QImage> WindowIcon::entries(const QString &path)
{
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return {};
    const QByteArray bytes = file.read(largestFile + 1);
    if (bytes.size() > largestFile || bytes.size() < headerSize)
        return {};
    const quint16 reserved = qFromLittleEndian<quint16>(bytes.constData());
    const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    if (reserved != 0 || type != 1 || headerSize + qint64(count) * entrySize > bytes.size())
        return {};

    QList<QImage> images;
    // Each size is decoded once, whatever number of entries state it.
    QVector<QSize> sizes;
    for (int index = 0; index < std::min<int>(count, mostEntries); ++index) {
        const qint64 at = headerSize + qint64(index) * entrySize;
        const qint64 length = littleEndian32(bytes, at + 8);
        const qint64 offset = littleEndian32(bytes, at + 12);
        if (offset + length > bytes.size())
            continue;
        const QByteArray data = bytes.mid(int(offset), int(length));
        const QSize declared = declaredSize(data);
        if (!ofIconSize(declared) || sizes.contains(declared))
            continue;
        sizes.append(declared);
        const QImage image = decodeEntry(bytes.mid(int(at), entrySize), data);
        if (ofIconSize(image.size()))
            images.append(image);
    }
    return images;
}
