#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class QSize;

// Decodes an image for the preview within a pixel budget. A PNG of a megabyte can declare a size
// that takes gigabytes to decode; the size is read from the header first, and an image over the
// budget is not decoded at all.
class PreviewDecoder
{
    Q_DECLARE_TR_FUNCTIONS(PreviewDecoder)

public:
    // Far above any real skin: the largest filmstrip of real instruments is under a megapixel.
    // A 16384 x 16384 picture, 2^28 pixels, is over it.
    static constexpr qint64 maxPixels = 256 * 1000 * 1000;

    static bool fitsBudget(const QSize &size);
    // The picture; or a null image, with "Too large to preview: W x H" in refusal when the image
    // is over the budget. Only a regular file is opened, so a FIFO cannot block the window.
    static QImage decode(const QString &path, QString *refusal);
};
