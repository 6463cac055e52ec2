// skinmark-fuzz: the libFuzzer target of the readers of files from anywhere. Each input is a text
// file followed by a PNG file: the bytes before the first PNG signature are the text file, the
// rest (none when there is no signature) the image. Both go through the readers and every check
// that follows them, as a folder load and skinmark-check run them.

#include "framegeometry.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "pngheader.h"
#include "resizemargins.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n");

// Made once, and removed when libFuzzer ends the process with exit().
QTemporaryDir *folder()
{
    static QTemporaryDir dir;
    return &dir;
}

void write(const QString &name, const QByteArray &bytes)
{
    QFile file(folder()->filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("skinmark-fuzz: cannot write %s", qPrintable(file.fileName()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    if (!folder()->isValid())
        qFatal("skinmark-fuzz: no temporary folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const int split = input.indexOf(pngSignature);
    const QByteArray text = split < 0 ? input : input.left(split);
    const QByteArray png = split < 0 ? QByteArray() : input.mid(split);

    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    const PngHeader inMemory = PngHeader::read(buffer);

    write(QStringLiteral("knob.txt"), text);
    write(QStringLiteral("knob.png"), png);
    const ImageMetadata record(QFileInfo(folder()->filePath(QStringLiteral("knob.png"))));

    // The header reads the same from a file as from memory.
    const PngHeader onDisk = PngHeader::read(record.imageFileInfo().absoluteFilePath());
    if (onDisk.isValid() != inMemory.isValid() || onDisk.width() != inMemory.width()
        || onDisk.height() != inMemory.height()
        || onDisk.hasTransparency() != inMemory.hasTransparency())
        std::abort();

    for (const ImageFinding &finding : ImageChecks::findings(record)) {
        if (finding.text().isEmpty())
            std::abort();
        if (finding.hasFix())
            finding.fixText();
    }
    const FrameGeometry frames(record);
    frames.frame(1);
    frames.frame(frames.count());
    frames.unused();
    ResizeMargins::of(record);
    return 0;
}
