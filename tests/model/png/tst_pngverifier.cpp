/*
 * Checks PngVerifier::problem, which reads a whole PNG from a device or a path and returns a
 * sentence saying what is wrong, or an empty string when nothing is. Most rows start from a blank
 * 40 x 30 PNG written by Fixtures and then cut, splice or flip its bytes, so the chunk offsets in
 * the expected sentences follow that file's fixed layout. A path that cannot be opened, whether
 * missing or a FIFO, gets one fixed sentence.
 */
#include "pngverifier.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestPngVerifier : public QObject
{
    Q_OBJECT

private slots:
    void crafted_data();
    void crafted();
    void savedImage();
    void specialFiles();
};

void TestPngVerifier::crafted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");

    // The blank PNG: signature, IHDR at byte 8, IDAT at byte 33, then IEND; every CRC right.
    QTemporaryDir folder;
    const QByteArray whole =
            Fixtures::readFile(Fixtures::writeBlankPng(folder.path(), "blank.png", 40, 30));
    // IEND takes the last 12 bytes: a zero length, its type and its CRC.
    const int iend = whole.size() - 12;
    QTest::newRow("whole") << whole << "";
    // Bytes after IEND are not a problem.
    QTest::newRow("bytes after IEND") << whole + "trailing"
                                      << "";

    QByteArray flipped = whole;
    // Byte 41 is the first data byte of the IDAT chunk at 33, after its 4-byte length and 4-byte
    // type. Flipping one bit leaves the chunk's framing whole, so only its CRC disagrees.
    flipped[41] = char(flipped[41] ^ 0x01);
    QTest::newRow("a byte of the image data changed")
            << flipped << "the CRC of the IDAT chunk at byte 33 is wrong";
    QTest::newRow("no IEND") << whole.left(iend) << "the file ends without an IEND chunk";
    // 45 bytes end 4 bytes into IDAT's data.
    QTest::newRow("cut inside the image data")
            << whole.left(45) << "the IDAT chunk at byte 33 runs past the end of the file";
    QByteArray huge = whole;
    huge.replace(33, 4, QByteArray("\xFF\xFF\xFF\xF0", 4));
    QTest::newRow("chunk length 0xFFFFFFF0")
            << huge << "the IDAT chunk at byte 33 runs past the end of the file";
    // The bytes go from the signature and IHDR straight to IEND.
    QTest::newRow("IEND without image data")
            << whole.left(33) + whole.mid(iend) << "the file holds no image data (IDAT)";
    // IHDR is dropped, so IDAT follows the signature directly.
    QTest::newRow("IDAT first") << whole.left(8) + whole.mid(33) << "the first chunk is not IHDR";
    QTest::newRow("two IHDR chunks")
            << whole.left(33) + whole.mid(8) << "a second IHDR chunk at byte 33";
    QTest::newRow("header chunks without CRCs")
            << Fixtures::pngHeaderBytes(8, 8, 2) << "the CRC of the IHDR chunk at byte 8 is wrong";
    QTest::newRow("JPEG named .png")
            << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) << "no PNG signature";
    QTest::newRow("empty file") << QByteArray() << "no PNG signature";
}

void TestPngVerifier::crafted()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTEST(PngVerifier::problem(buffer), "problem");
}

// What Qt's own encoder writes, in several chunks of image data.
void TestPngVerifier::savedImage()
{
    QTemporaryDir folder;
    QImage image(300, 200, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7, y * 13, x ^ y, (x + y) & 0xff));
    }
    const QString path = folder.filePath(QStringLiteral("saved.png"));
    QVERIFY(image.save(path, "PNG"));
    QCOMPARE(PngVerifier::problem(path), QString());
}

void TestPngVerifier::specialFiles()
{
    QTemporaryDir folder;
    QCOMPARE(PngVerifier::problem(folder.filePath(QStringLiteral("gone.png"))),
             QStringLiteral("the file cannot be opened"));
#ifdef Q_OS_UNIX
    const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
    QVERIFY(Fixtures::makeFifo(fifo));
    // A FIFO gets the same sentence as a missing file, and the call must return rather than wait
    // for a writer.
    QCOMPARE(PngVerifier::problem(fifo), QStringLiteral("the file cannot be opened"));
#endif
}

SKINMARK_CORE_TEST_MAIN(TestPngVerifier)
#include "tst_pngverifier.moc"
