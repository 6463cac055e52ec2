/*
 * Writes generated pictures folders for the benchmarks. Each image is a PNG copied from one of
 * three drawn templates, and nine in ten also get a text file of that kind's fixed properties.
 * growTo numbers images upward from the folder's current count, so calls with growing sizes only
 * add files and earlier names stay put. textFileNames rebuilds the names from the count alone. The
 * templates are drawn once per process and shared by every folder.
 */
#include "benchfolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <vector>

namespace {

// One kind of generated image: its file name prefix, its pixel size, and the exact text file
// written beside it.
struct ImageKind
{
    const char *prefix;
    int width;
    int height;
    const char *textFile;
};

// Indexed by kindOf: 0 button, 1 knob, 2 background; the knob's 12,800 rows are its 128 frames of
// 100 rows each.
const ImageKind kinds[] = {
    { "button", 64, 64,
      "Has Alpha Channel: yes\nNumber of Animations: 2\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
    { "knob", 100, 12800,
      "Has Alpha Channel: yes\nNumber of Animations: 128\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
    { "background", 1000, 600,
      "Has Alpha Channel: no\nNumber of Animations: 0\nHorizontal Animation: no\n"
      "Vertical Resizable: no\nHorizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
      "Fixed Left: 0\nFixed Right: 0\n\n" },
};

// 1,000 frames of 128 rows each make the 128,000 rows; its prefix is the name stripName gives.
const ImageKind strip = { "c_strip", 100, 128000,
                          "Has Alpha Channel: yes\nNumber of Animations: 1000\n"
                          "Horizontal Animation: no\nVertical Resizable: no\n"
                          "Horizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
                          "Fixed Left: 0\nFixed Right: 0\n\n" };

QByteArray pngBytes(const ImageKind &kind)
{
    QImage image(kind.width, kind.height, QImage::Format_ARGB32);
    QPainter painter(&image);
    // A diagonal gradient from opaque dark blue to a translucent orange, so the PNG is neither one
    // flat colour nor fully opaque.
    QLinearGradient gradient(0, 0, kind.width, kind.height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, QColor(255, 160, 0, 180));
    painter.fillRect(image.rect(), gradient);
    // The painter must be done with the image before it is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A folder with a missing or short file would make every later figure meaningless, so the
    // whole run stops instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Six in ten images are buttons, three knobs, one a background.
int kindOf(int image)
{
    // Example: image 1234 has tenth 4 and is a button, 1237 a knob, 1239 a background.
    const int tenth = image % 10;
    return tenth < 6 ? 0 : (tenth < 9 ? 1 : 2);
}

QString baseName(int image)
{
    // Zero-padded to five digits, so image 42 becomes "button_00042".
    return QStringLiteral("%1_%2")
            .arg(QLatin1String(kinds[kindOf(image)].prefix))
            .arg(image, 5, 10, QLatin1Char('0'));
}

// Drawn once for every folder of a run.
const std::vector<QByteArray> &templates()
{
    // Built on the first call only, so the three PNGs are drawn once however many folders are
    // grown.
    static const std::vector<QByteArray> pngs = [] {
        std::vector<QByteArray> drawn;
        for (const ImageKind &kind : kinds)
            drawn.push_back(pngBytes(kind));
        return drawn;
    }();
    return pngs;
}

} // namespace

BenchFolder::BenchFolder(const QString &path)
    : m_path(path)
{
    // Makes any missing parent folders as well.
    QDir().mkpath(m_path);
}

void BenchFolder::growTo(int images)
{
    // Starts at the count already written: growing from 5,000 to 20,000 writes only images 5,000
    // to 19,999, and a smaller target writes nothing.
    for (; m_images < images; ++m_images) {
        const QString name = m_path + QLatin1Char('/') + baseName(m_images);
        const int kind = kindOf(m_images);
        writeFile(name + QStringLiteral(".png"), templates()[size_t(kind)]);
        // Indexes ending in 3, always buttons, are the one in ten without a text file.
        if (m_images % 10 != 3)
            writeFile(name + QStringLiteral(".txt"), kinds[kind].textFile);
    }
}

void BenchFolder::addStrip()
{
    // Drawn on the first call only, so a second folder gets the same encoded strip.
    static const QByteArray bytes = pngBytes(strip);
    const QString name = m_path + QLatin1Char('/') + stripName();
    writeFile(name + QStringLiteral(".png"), bytes);
    writeFile(name + QStringLiteral(".txt"), strip.textFile);
    ++m_images;
}

QStringList BenchFolder::textFileNames() const
{
    QStringList names;
    names.reserve(m_images);
    for (int image = 0; image < m_images; ++image)
        names.append(baseName(image) + QStringLiteral(".txt"));
    return names;
}
