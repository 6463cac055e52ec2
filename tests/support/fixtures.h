#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QString>

// Small files that tests write into their own temporary folders.
class Fixtures
{
public:
    // A PNG of the given size; with an alpha channel and transparent pixels when the colour has
    // alpha below 255, opaque RGB otherwise.
    static QString writePng(const QString &folder, const QString &fileName, int width, int height,
                            const QColor &colour = Qt::darkCyan);
    static QString writeImage(const QString &folder, const QString &fileName, const QImage &image);
    // A filmstrip whose frame k (from 1) is filled with frameColour(k), followed by a remainder of
    // unusedColour() pixels along the divided axis (fewer than frames, as Kontakt divides).
    static QImage strip(int frames, const QSize &frame, int remainder, bool horizontal);
    static QColor frameColour(int frame);
    static QColor unusedColour() { return QColor(250, 250, 250); }
    // A picture cut by fixed margins into nine regions: corners, edge bands and middle, each
    // filled with regionColour(row, column) for rows and columns 0 to 2.
    static QImage nineRegions(const QSize &size, const QMargins &fixed);
    static QColor regionColour(int row, int column);
    static QString writeFile(const QString &folder, const QString &fileName,
                             const QByteArray &bytes);
    static QByteArray readFile(const QString &path);
    // A folder, made with its parents, of small PNGs, each with a valid text file beside it.
    static QString writePicturesFolder(const QString &folder, const QStringList &images);

    // The start of a PNG file as its chunk headers lay it out, with no real image data: a
    // signature, an IHDR chunk of the given size and colour type, the given chunk types, then an
    // empty IDAT and IEND. Enough for everything that reads headers; nothing can decode it.
    static QByteArray pngHeaderBytes(quint32 width, quint32 height, int colourType,
                                     const QList<QByteArray> &chunksBeforeData = {});
    // One PNG chunk: its length, type, data and CRC, which is left zero unless asked for, as
    // header readers do not check it.
    static QByteArray pngChunk(const QByteArray &type, const QByteArray &data = QByteArray(),
                               bool withCrc = false);

    // A valid PNG of the given size, black and white at one bit a pixel, that compresses to a few
    // kilobytes however large it is: a decompression bomb, for tests of the preview's budget.
    static QString writeBlankPng(const QString &folder, const QString &fileName, quint32 width,
                                 quint32 height);

    // Special files where a text file or an image may stand; false when the system refuses.
    static bool makeFifo(const QString &path);
    static bool makeSocket(const QString &path);

    // A text file in the program's own nine-line form with these frames, an alpha channel, not
    // resizable and no fixed edges.
    static QByteArray framesFile(const QString &animations, const QString &horizontal);
    // A text file in the program's own nine-line form.
    static QByteArray textFile(const QString &alpha, const QString &animations,
                               const QString &horizontal, const QString &verticalResizable,
                               const QString &horizontalResizable, const QString &top,
                               const QString &bottom, const QString &left, const QString &right);
};
