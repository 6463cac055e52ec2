/*
 * Checks PngHeader::read against crafted bytes, against images saved by QImage, and against links,
 * folders and special files that stand where a PNG should be. Rows build PNG bytes with
 * Fixtures::pngHeaderBytes and often patch single bytes at fixed PNG offsets. The IHDR chunk
 * starts at byte 8 and holds the width at 16, the height at 20, the bit depth at 24, the colour
 * type at 25 and the interlace method at 28; the next chunk starts at 33. crafted and problems
 * read each row twice, once from a QBuffer and once from a file, and expect both reads to agree.
 * specialFiles also runs RegularFile's two open calls and expects PngHeader::read(path) to succeed
 * exactly when opening does.
 */
#include "pngheader.h"
#include "regularfile.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestPngHeader : public QObject
{
    Q_OBJECT

private slots:
    void crafted_data();
    void crafted();
    void problems_data();
    void problems();
    void savedImages_data();
    void savedImages();
    void specialFiles_data();
    void specialFiles();
};

namespace {

// These are PNG's own colour type codes, written into IHDR byte 25. Code 5 has no name here, so
// the unknown colour type row passes it as a plain number.
enum ColourType { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

} // namespace

void TestPngHeader::crafted_data()
{
    // Each row gives the bytes, whether the header is valid, the size it reports (0 x 0 when
    // invalid) and the two transparency flags.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("transparencyChunk");
    QTest::addColumn<bool>("transparency");

    const QByteArray rgb = Fixtures::pngHeaderBytes(32, 6432, Rgb);
    QTest::newRow("opaque RGB") << rgb << true << 32 << 6432 << false << false;
    // Colour types 4 and 6 carry alpha in every pixel, so these rows expect transparency without
    // any tRNS chunk.
    QTest::newRow("RGB with alpha")
            << Fixtures::pngHeaderBytes(25, 57, RgbAlpha) << true << 25 << 57 << false << true;
    QTest::newRow("grey with alpha")
            << Fixtures::pngHeaderBytes(4, 4, GreyAlpha) << true << 4 << 4 << false << true;
    // A tRNS chunk before the image data sets both flags, whether it follows PLTE or unrelated
    // chunks such as tEXt and pHYs.
    QTest::newRow("palette with tRNS after PLTE")
            << Fixtures::pngHeaderBytes(8, 8, Palette, { "PLTE", "tRNS" }) << true << 8 << 8 << true
            << true;
    QTest::newRow("grey with tRNS after text chunks")
            << Fixtures::pngHeaderBytes(8, 8, Grey, { "tEXt", "pHYs", "tRNS" }) << true << 8 << 8
            << true << true;
    QByteArray transparencyAfterData = Fixtures::pngHeaderBytes(8, 8, Rgb);
    // IEND is the final 12 bytes (length, type and CRC, with no data), so inserting at size - 12
    // puts the copied chunk after the image data. mid(33, 15) takes the chunk that directly
    // follows IHDR in a header built with a tRNS.
    transparencyAfterData.insert(transparencyAfterData.size() - 12,
                                 Fixtures::pngHeaderBytes(8, 8, Rgb, { "tRNS" }).mid(33, 15));
    QTest::newRow("tRNS after IDAT does not count")
            << transparencyAfterData << true << 8 << 8 << false << false;
    // PNG caps each dimension at 2^31 - 1, so 0x7fffffff is the widest size accepted. The
    // 0x80000000 height a few rows down is one past that cap.
    QTest::newRow("largest size PNG allows") << Fixtures::pngHeaderBytes(0x7fffffff, 60000, Rgb)
                                             << true << 0x7fffffff << 60000 << false << false;

    QTest::newRow("empty file") << QByteArray() << false << 0 << 0 << false << false;
    QTest::newRow("JPEG named png")
            << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
                          "\xff\xdb\x00\x43\x00\x08\x06\x06\x07\x06\x05\x08\x07\x07\x07",
                          36)
            << false << 0 << 0 << false << false;
    // 25 bytes keep the 8-byte signature, IHDR's length and type, and its first 9 data bytes,
    // ending after the bit depth at byte 24. Width and height are both present, yet an invalid
    // header still reports 0 x 0.
    QTest::newRow("cut inside IHDR") << rgb.left(25) << false << 0 << 0 << false << false;
    QTest::newRow("signature only") << rgb.left(8) << false << 0 << 0 << false << false;
    QByteArray wrongLength = rgb;
    // Byte 11 is the lowest byte of IHDR's big-endian length, so the length 13 becomes 14.
    wrongLength[11] = 14;
    QTest::newRow("IHDR of the wrong length") << wrongLength << false << 0 << 0 << false << false;
    QTest::newRow("zero width") << Fixtures::pngHeaderBytes(0, 10, Rgb) << false << 0 << 0 << false
                                << false;
    QTest::newRow("height beyond 2^31 - 1")
            << Fixtures::pngHeaderBytes(10, 0x80000000u, Rgb) << false << 0 << 0 << false << false;
    QTest::newRow("unknown colour type")
            << Fixtures::pngHeaderBytes(10, 10, 5) << false << 0 << 0 << false << false;
    QByteArray endless = Fixtures::pngHeaderBytes(8, 8, Palette, { "PLTE" });
    // With the last 24 bytes gone, the walk through the remaining chunks ends without meeting any
    // image data, which makes the header invalid.
    endless.chop(24);
    QTest::newRow("chunks cut before any image data")
            << endless << false << 0 << 0 << false << false;
}

void TestPngHeader::crafted()
{
    QFETCH(QByteArray, bytes);
    // QBuffer reads straight from bytes, so bytes has to outlive the buffer.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    // The same bytes on disk go through the path overload of PngHeader::read, so any difference
    // between the two entry points fails the row.
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("crafted.png"), bytes);
    // The file is read as the buffer is, however many chunks its first read holds.
    for (const PngHeader &header : { PngHeader::read(buffer), PngHeader::read(path) }) {
        QTEST(header.isValid(), "valid");
        QTEST(header.width(), "width");
        QTEST(header.height(), "height");
        QTEST(header.hasTransparencyChunk(), "transparencyChunk");
        QTEST(header.hasTransparency(), "transparency");
    }
}

// What a hostile file may claim, and why its header is refused or still read.
void TestPngHeader::problems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("transparencyChunk");

    const QByteArray rgb = Fixtures::pngHeaderBytes(8, 8, Rgb);
    // left(33) is the signature and a complete IHDR with nothing after it.
    QTest::newRow("cut after its header")
            << rgb.left(33) << "the file ends before its image data" << false;
    // A palette image needs PLTE before its image data; without one the header is refused.
    QTest::newRow("palette without PLTE")
            << Fixtures::pngHeaderBytes(8, 8, Palette)
            << "a palette image has no PLTE chunk before its image data" << false;
    QByteArray depth7 = rgb;
    // Byte 24 is the bit depth, and colour type 2 allows only 8 and 16.
    depth7[24] = 7;
    QTest::newRow("bit depth 7") << depth7 << "bit depth 7 is not allowed for colour type 2"
                                 << false;
    QByteArray depth16Palette = Fixtures::pngHeaderBytes(8, 8, Palette, { "PLTE" });
    // Palette images allow bit depths up to 8, so 16 is refused even with PLTE present.
    depth16Palette[24] = 16;
    QTest::newRow("palette of bit depth 16")
            << depth16Palette << "bit depth 16 is not allowed for colour type 3" << false;
    QByteArray endless = Fixtures::pngHeaderBytes(8, 8, Rgb, { "tEXt" });
    // Bytes 33 to 36 are the tEXt chunk's length. A length near the 32-bit limit must still be
    // reported as running past the end, with the chunk named by its type and start offset.
    endless.replace(33, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
    QTest::newRow("chunk length 0xFFFFFFF0")
            << endless << "the tEXt chunk at byte 33 runs past the end of the file" << false;
    QByteArray pastEnd = Fixtures::pngHeaderBytes(8, 8, Rgb, { "tEXt" });
    // Byte 36 is the lowest byte of that length, so the tEXt body claims 40 bytes, more than
    // follow it. This gives the same problem as the huge length.
    pastEnd[36] = 40;
    QTest::newRow("chunk longer than the file")
            << pastEnd << "the tEXt chunk at byte 33 runs past the end of the file" << false;
    // The bytes go from the signature and IHDR straight to IEND.
    QTest::newRow("IEND before any image data")
            << rgb.left(33) + rgb.right(12) << "the file holds no image data (IDAT)" << false;
    QByteArray interlace = rgb;
    // Byte 28 is the interlace method, and PNG defines only 0 and 1.
    interlace[28] = 2;
    QTest::newRow("interlace method 2")
            << interlace << "unknown compression, filter or interlace method" << false;

    QList<QByteArray> manyChunks;
    for (int i = 0; i < 300; ++i)
        manyChunks.append("tEXt");
    // A tRNS found behind 300 other chunks still counts: there is no problem, and the chunk flag
    // is set.
    QTest::newRow("tRNS after 300 other chunks")
            << Fixtures::pngHeaderBytes(8, 8, Rgb, manyChunks + QList<QByteArray>{ "tRNS" }) << ""
            << true;
    // The same list grows to 600 tEXt chunks, enough to push tRNS beyond the first read, so the
    // walk has to keep reading.
    for (int i = 0; i < 300; ++i)
        manyChunks.append("tEXt");
    QTest::newRow("tRNS after 600 other chunks, past the first read")
            << Fixtures::pngHeaderBytes(8, 8, Rgb, manyChunks + QList<QByteArray>{ "tRNS" }) << ""
            << true;
    // Bit depth 1 is allowed for grey, so this patched header reports no problem.
    QTest::newRow("grey of bit depth 1") << [] {
        QByteArray bytes = Fixtures::pngHeaderBytes(8, 8, Grey);
        bytes[24] = 1;
        return bytes;
    }() << "" << false;
}

void TestPngHeader::problems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("hostile.png"), bytes);
    for (const PngHeader &header : { PngHeader::read(buffer), PngHeader::read(path) }) {
        QCOMPARE(header.problem(), problem);
        // Validity follows the problem text: the header is valid exactly when no problem is
        // reported.
        QCOMPARE(header.isValid(), problem.isEmpty());
        QTEST(header.hasTransparencyChunk(), "transparencyChunk");
    }
}

void TestPngHeader::savedImages_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("transparency");

    // The format travels as an int because the column type is int; savedImages casts it back.
    QTest::newRow("ARGB") << int(QImage::Format_ARGB32) << true;
    QTest::newRow("RGB") << int(QImage::Format_RGB32) << false;
    QTest::newRow("grey") << int(QImage::Format_Grayscale8) << false;
}

void TestPngHeader::savedImages()
{
    QFETCH(int, format);
    QTemporaryDir folder;
    QImage image(7, 3, QImage::Format(format));
    // Qt::gray is opaque, so the ARGB row's expected transparency cannot come from the pixels and
    // must come from the colour type that was saved.
    image.fill(Qt::gray);
    const QString path = folder.filePath(QStringLiteral("saved.png"));
    QVERIFY(image.save(path, "PNG"));

    const PngHeader header = PngHeader::read(path);
    QVERIFY(header.isValid());
    QCOMPARE(header.width(), 7);
    QCOMPARE(header.height(), 3);
    QTEST(header.hasTransparency(), "transparency");
}

// Whatever stands in a file's place, opening never blocks and only regular files open.
void TestPngHeader::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");

    QTest::newRow("regular file") << "file" << int(RegularFile::Opened);
    QTest::newRow("link to a regular file") << "link" << int(RegularFile::Opened);
    QTest::newRow("missing") << "missing" << int(RegularFile::Missing);
    QTest::newRow("dangling link") << "dangling" << int(RegularFile::Missing);
    QTest::newRow("directory") << "directory" << int(RegularFile::NotRegular);
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << "fifo" << int(RegularFile::NotRegular);
    // A link to a FIFO is judged by what it points to, so it is refused like the FIFO itself.
    QTest::newRow("link to a FIFO") << "fifolink" << int(RegularFile::NotRegular);
    QTest::newRow("socket") << "socket" << int(RegularFile::NotRegular);
    QTest::newRow("character device") << "device" << int(RegularFile::NotRegular);
#endif
}

void TestPngHeader::specialFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QTemporaryDir folder;
    // Each kind puts something different at knob.png. real.png is a genuine 5 x 6 PNG, used as the
    // copy source and the link target.
    const QString path = folder.filePath(QStringLiteral("knob.png"));
    const QString real = Fixtures::writePng(folder.path(), QStringLiteral("real.png"), 5, 6);
    if (kind == QLatin1String("file"))
        QVERIFY(QFile::copy(real, path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(real, path));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.png")), path));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("knob.png")));
#ifdef Q_OS_UNIX
    else if (kind == QLatin1String("fifo"))
        QVERIFY(Fixtures::makeFifo(path));
    else if (kind == QLatin1String("fifolink")) {
        const QString fifo = folder.filePath(QStringLiteral("fifo"));
        QVERIFY(Fixtures::makeFifo(fifo));
        QVERIFY(QFile::link(fifo, path));
    } else if (kind == QLatin1String("socket")) {
        QVERIFY(Fixtures::makeSocket(path));
    } else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
#endif

    QFile file(path);
    // openForReading reports the status and leaves the file open only when it returns Opened.
    QCOMPARE(int(RegularFile::openForReading(file)), status);
    QCOMPARE(file.isOpen(), status == RegularFile::Opened);
    // A regular file holding the copied PNG reads as valid; every other kind gives an invalid
    // header.
    QCOMPARE(PngHeader::read(path).isValid(), status == RegularFile::Opened);

    // Opening to update in place follows the same rule, and empties nothing.
    const qint64 size = QFileInfo(path).size();
    QFile updated(path);
    QString failure;
    QCOMPARE(int(RegularFile::openForUpdating(updated, &failure)), status);
    QCOMPARE(updated.isOpen(), status == RegularFile::Opened);
    // An unchanged size shows that opening for update does not truncate. A missing file must
    // explain itself through failure, while NotRegular rows don't check it.
    if (status == RegularFile::Opened)
        QCOMPARE(QFileInfo(path).size(), size);
    else if (status == RegularFile::Missing)
        QVERIFY(!failure.isEmpty());
}

SKINMARK_CORE_TEST_MAIN(TestPngHeader)
#include "tst_pngheader.moc"
