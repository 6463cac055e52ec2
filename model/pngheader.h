#pragma once

#include <QtGlobal>

class QIODevice;
class QString;

// What the start of a PNG file tells without decoding it: the size and colour type from the
// IHDR chunk, and whether a transparency (tRNS) chunk comes before the image data.
class PngHeader
{
public:
    // Reads a PNG file through RegularFile, so special files are never opened.
    static PngHeader read(const QString &path);
    // Reads from the device's start; the chunks before the image data are walked, not decoded.
    static PngHeader read(QIODevice &device);

    // False for a file that is not a PNG, or whose header is cut short or impossible.
    bool isValid() const { return m_valid; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasTransparencyChunk() const { return m_transparencyChunk; }
    // An alpha channel (grey or RGB with alpha) or a colour marked transparent (tRNS).
    bool hasTransparency() const;

private:
    void findTransparencyChunk(QIODevice &device);

    bool m_valid = false;
    int m_width = 0;
    int m_height = 0;
    int m_colourType = -1;
    bool m_transparencyChunk = false;
};
