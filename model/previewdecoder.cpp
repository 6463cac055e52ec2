#include "previewdecoder.h"

#include "pngheader.h"
#include "regularfile.h"

#include <QFile>
#include <QImageReader>

bool PreviewDecoder::fitsBudget(const QSize &size)
{
    return size.isValid() && qint64(size.width()) * size.height() <= maxPixels;
}

QImage PreviewDecoder::decode(const QString &path, QString *refusal)
{
    refusal->clear();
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
    if (!fitsBudget(size)) {
        if (size.isValid())
            *refusal = tr("Too large to preview: %1 x %2").arg(size.width()).arg(size.height());
        return QImage();
    }
    return reader.read();
}
