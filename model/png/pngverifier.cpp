/*
 * Checks a whole PNG by walking every chunk after the signature and stopping at the first thing
 * wrong. Each chunk must fit in the file, only the first may be IHDR, and its CRC is checked
 * before the next chunk is looked at. The file passes only on reaching IEND after an IDAT, and
 * bytes after IEND are never read.
 */
#include "pngverifier.h"

#include "pngchunkreader.h"
#include "regularfile.h"

#include <QFile>
#include <QIODevice>

QString PngVerifier::problem(const QString &path)
{
    QFile file(path);
    if (RegularFile::openForReading(file) != RegularFile::Opened)
        return tr("the file cannot be opened");
    return problem(file);
}

QString PngVerifier::problem(QIODevice &device)
{
    PngChunkReader chunks(PngChunkReader::readAt(device), device.size());
    if (!chunks.startsWithSignature())
        return tr("no PNG signature");

    bool imageData = false;
    PngChunkReader::Chunk chunk;
    // first is true only on the loop's first pass.
    for (bool first = true;; first = false) {
        switch (chunks.next(&chunk)) {
        case PngChunkReader::End:
            return tr("the file ends without an IEND chunk");
        case PngChunkReader::Unreadable:
            return PngChunkReader::unreadablePast(chunks.position());
        case PngChunkReader::Read:
            break;
        }
        if (!chunks.fits(chunk))
            return PngChunkReader::runsPast(chunk);
        // One comparison covers both faults: a first chunk that is not IHDR, or an IHDR after the
        // first.
        if (first != (chunk.type == "IHDR"))
            return first ? tr("the first chunk is not IHDR")
                         : tr("a second IHDR chunk at byte %1").arg(chunk.start);
        const QString damage = chunks.crcProblem(chunk);
        if (!damage.isEmpty())
            return damage;

        if (chunk.type == "IDAT")
            imageData = true;
        // An IEND with no IDAT before it fails even when every CRC matched.
        if (chunk.type == "IEND")
            return imageData ? QString() : PngChunkReader::noImageData();
    }
}
