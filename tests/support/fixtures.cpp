#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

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
    if (!image.save(path, "PNG"))
        qWarning("could not write the fixture %s", qPrintable(path));
    return path;
}

QImage Fixtures::strip(int frames, const QSize &frame, int remainder, bool horizontal)
{
    const QSize size = horizontal ? QSize(frames * frame.width() + remainder, frame.height())
                                  : QSize(frame.width(), frames * frame.height() + remainder);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(unusedColour());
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

QColor Fixtures::frameColour(int frame)
{
    // Neighbouring frames differ in every channel.
    return QColor((frame * 40) % 200, 30 + (frame * 70) % 200, 200 - (frame * 30) % 150);
}

QImage Fixtures::nineRegions(const QSize &size, const QMargins &fixed)
{
    const int columns[] = { 0, fixed.left(), size.width() - fixed.right(), size.width() };
    const int rows[] = { 0, fixed.top(), size.height() - fixed.bottom(), size.height() };
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int row = y < rows[1] ? 0 : (y < rows[2] ? 1 : 2);
            const int column = x < columns[1] ? 0 : (x < columns[2] ? 1 : 2);
            image.setPixelColor(x, y, regionColour(row, column));
        }
    }
    return image;
}

QColor Fixtures::regionColour(int row, int column)
{
    return QColor(40 + 80 * column, 40 + 80 * row, 200);
}

QString Fixtures::writeFile(const QString &folder, const QString &fileName, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("could not write the fixture %s", qPrintable(path));
    return path;
}

QByteArray Fixtures::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

namespace {

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

// The CRC is left zero: header readers do not check it.
QByteArray chunk(const QByteArray &type, const QByteArray &data = QByteArray())
{
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(0);
}

} // namespace

QByteArray Fixtures::pngHeaderBytes(quint32 width, quint32 height, int colourType,
                                    const QList<QByteArray> &chunksBeforeData)
{
    const QByteArray bitDepth(1, char(8));
    const QByteArray methods(3, '\0');
    QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n", 8)
            + chunk("IHDR",
                    bigEndian32(width) + bigEndian32(height) + bitDepth
                            + QByteArray(1, char(colourType)) + methods);
    for (const QByteArray &type : chunksBeforeData)
        bytes += chunk(type, QByteArray(3, '\0'));
    return bytes + chunk("IDAT") + chunk("IEND");
}

QString Fixtures::writePicturesFolder(const QString &folder, const QStringList &images)
{
    QDir().mkpath(folder);
    for (const QString &image : images) {
        writePng(folder, image, 8, 8);
        writeFile(folder, QFileInfo(image).completeBaseName() + QStringLiteral(".txt"),
                  textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0"));
    }
    return folder;
}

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
