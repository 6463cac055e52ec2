#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class QSize;

// Decodes an image for the preview within a memory budget. A PNG of a megabyte can declare a size
// that takes gigabytes to decode; the size is read from the header first, and an image over the
// budget is not decoded at all.
class PreviewDecoder
{
    Q_DECLARE_TR_FUNCTIONS(PreviewDecoder)

public:
    // All that a view of one picture may take: the picture kept at four bytes a pixel and, while
    // it is decoded, the reader's own image of another format. The views scale and stretch while
    // drawing from that one picture and keep no copies. Far above any real skin: the longest
    // filmstrips of real instruments take a few dozen megabytes.
    static constexpr qint64 budgetBytes = qint64(512) * 1024 * 1024;

    // The bytes a picture of this size takes from its decoding on, when the reader decodes it to
    // this format (invalid: not known before).
    static qint64 bytesToShow(const QSize &size, QImage::Format decoded);
    static bool fitsBudget(const QSize &size, QImage::Format decoded);
    // The picture; or a null image, with "Too large to preview: W x H" in refusal when the image
    // is over the budget, or the reader's reason in failure when the file would not decode. Only
    // a regular file is opened, so a FIFO cannot block the window.
    static QImage decode(const QString &path, QString *refusal, QString *failure);
};
