#pragma once

#include "pngchunkreader.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QString>

class QIODevice;

// What the start of a PNG file tells without decoding it: the size and colour type from the
// IHDR chunk, and whether a transparency (tRNS) chunk comes before the image data. What it reads is
// checked: the header's values against each other, and every chunk before the image data against
// the file's size.
class PngHeader
{
    Q_DECLARE_TR_FUNCTIONS(PngHeader)

public:
    // Reads a PNG file through RegularFile, so special files are never opened.
    static PngHeader read(const QString &path, RegularFile::Look look = RegularFile::LookFirst);
    // Reads from the device's start; the chunks before the image data are walked, not decoded.
    static PngHeader read(QIODevice &device);

    // False for a file that is not a PNG, or whose header is cut short or impossible.
    bool isValid() const { return m_valid; }
    // Why a file that starts as a PNG is not valid; empty for a valid one, and for one that is no
    // PNG at all.
    QString problem() const { return m_problem; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasTransparencyChunk() const { return m_transparencyChunk; }
    // An alpha channel (grey or RGB with alpha) or a colour marked transparent (tRNS).
    bool hasTransparency() const;

private:
    // Reads the header of a file of this size.
    static PngHeader read(const PngChunkReader::ReadAt &readAt, qint64 fileSize);
    // Walks the chunks up to the image data; false, with the problem set, when they are broken.
    bool walkToImageData(const PngChunkReader::ReadAt &readAt, qint64 size);

    bool m_valid = false;
    QString m_problem;
    int m_width = 0;
    int m_height = 0;
    int m_colourType = -1;
    bool m_transparencyChunk = false;
};
