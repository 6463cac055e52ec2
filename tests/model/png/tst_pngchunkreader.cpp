/*
 * Checks PngChunkReader: the signature test, the width and height the first chunk states, and the
 * walk over chunks, which is built from a read function and the file's size. next() returns Read
 * for each chunk, then End or a failure, and fits and crcProblem judge each chunk read. The bytes
 * are either a blank PNG written once in initTestCase and then cut or changed per row, or chunks
 * put together by Fixtures. walked() turns each walk into a list of strings to compare.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "pngchunkreader.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cstring>

// The chunk walk that the header reader and the verifier share, on bytes made here.
class TestPngChunkReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signature_data();
    void signature();
    void statedSize_data();
    void statedSize();
    void walk_data();
    void walk();
    void unreadable_data();
    void unreadable();

private:
    // The blank PNG: signature, IHDR at byte 8, IDAT at byte 33, then IEND; every CRC right.
    QByteArray m_whole;
};

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// Each chunk the walk reads, as "TYPE@START", with what is wrong with it, then how the walk ended.
QStringList walked(PngChunkReader &chunks)
{
    // Loops while next() returns Read; the step that stops the loop tells whether the walk reached
    // the file's end or failed to read.
    QStringList steps;
    PngChunkReader::Chunk chunk;
    PngChunkReader::Step step;
    while ((step = chunks.next(&chunk)) == PngChunkReader::Read) {
        QString read =
                QStringLiteral("%1@%2").arg(QString::fromLatin1(chunk.type)).arg(chunk.start);
        // A chunk that runs past the file is reported as such; only chunks that fit have their CRC
        // checked.
        if (!chunks.fits(chunk))
            read += QStringLiteral(": ") + PngChunkReader::runsPast(chunk);
        else if (const QString damage = chunks.crcProblem(chunk); !damage.isEmpty())
            read += QStringLiteral(": ") + damage;
        steps.append(read);
    }
    steps.append(step == PngChunkReader::End ? QStringLiteral("end")
                                             : QStringLiteral("unreadable"));
    return steps;
}

} // namespace

// The folder is removed when this function returns, but the bytes are kept. More than 45 bytes are
// needed because later rows cut the file at 45.
void TestPngChunkReader::initTestCase()
{
    QTemporaryDir folder;
    m_whole = Fixtures::readFile(Fixtures::writeBlankPng(folder.path(), "blank.png", 40, 30));
    QVERIFY(m_whole.size() > 45);
}

void TestPngChunkReader::signature_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("png");

    QTest::newRow("signature alone") << pngSignature << true;
    QTest::newRow("signature and chunks") << Fixtures::pngHeaderBytes(8, 8, 2) << true;
    QTest::newRow("seven bytes of it") << pngSignature.left(7) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // What the signature is for: a transfer that changed line ends or dropped the high bit.
    QTest::newRow("line end turned into CR LF") << QByteArray("\x89PNG\r\r\n\x1a\n", 9) << false;
    QTest::newRow("high bit dropped") << QByteArray("\x09PNG\r\n\x1a\n", 8) << false;
    QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) << false;
}

// Checks the static test on the bytes, and a reader built with readAt over a QBuffer of the same
// bytes.
void TestPngChunkReader::signature()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, png);

    QCOMPARE(PngChunkReader::hasSignature(bytes), png);
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QCOMPARE(PngChunkReader(PngChunkReader::readAt(device), device.size()).startsWithSignature(),
             png);
}

// statedSize takes the two big-endian 32-bit numbers right after the first chunk's type, whatever
// that type is, and keeps them even when PNG does not allow them. When it fails, the outputs are
// left at 0.
void TestPngChunkReader::statedSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("stated");
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");

    QTest::newRow("header") << Fixtures::pngHeaderBytes(40, 30, 2) << true << 40u << 30u;
    QTest::newRow("sides PNG does not allow, as they stand")
            << Fixtures::pngHeaderBytes(0xffffffffu, 0x80000000u, 2) << true << 0xffffffffu
            << 0x80000000u;
    QTest::newRow("first chunk of another type")
            << pngSignature + Fixtures::pngChunk("tEXt", QByteArray("\0\0\0\x07\0\0\0\x05", 8))
            << true << 7u << 5u;
    // The 8-byte signature and the 4 bytes each of length, type and width put the height at bytes
    // 20 to 23, so 23 bytes lack its last byte.
    QTest::newRow("cut before the height's last byte")
            << Fixtures::pngHeaderBytes(40, 30, 2).left(23) << false << 0u << 0u;
    QByteArray renamed = Fixtures::pngHeaderBytes(40, 30, 2);
    renamed[1] = 'J';
    QTest::newRow("no signature") << renamed << false << 0u << 0u;
}

void TestPngChunkReader::statedSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, stated);
    QFETCH(quint32, width);
    QFETCH(quint32, height);

    quint32 readWidth = 0;
    quint32 readHeight = 0;
    QCOMPARE(PngChunkReader::statedSize(bytes.constData(), bytes.size(), &readWidth, &readHeight),
             stated);
    QCOMPARE(readWidth, width);
    QCOMPARE(readHeight, height);
}

void TestPngChunkReader::walk_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("steps");

    // IEND has no data, so its 4-byte length, 4-byte type and 4-byte CRC are the file's last 12
    // bytes.
    const int iend = m_whole.size() - 12;
    const QString iendAt = QStringLiteral("IEND@%1").arg(iend);
    // IHDR follows the 8-byte signature; with 13 bytes of data it is 25 bytes long, so IDAT starts
    // at 33.
    QTest::newRow("whole") << m_whole << QStringList{ "IHDR@8", "IDAT@33", iendAt, "end" };
    // The four bytes after IEND are fewer than the 8 of a chunk's length and type, so the walk
    // still ends normally.
    QTest::newRow("fewer bytes after the last chunk than a chunk's head")
            << m_whole + "tail" << QStringList{ "IHDR@8", "IDAT@33", iendAt, "end" };
    // Cut at 40, which is 7 bytes into IDAT's head, the walk ends without reporting IDAT.
    QTest::newRow("cut inside a chunk's head")
            << m_whole.left(33 + 7) << QStringList{ "IHDR@8", "end" };
    // Cut at 45, IDAT's head is whole but its data is not, and the walk reports this before it
    // ends.
    QTest::newRow("cut inside a chunk's data")
            << m_whole.left(45)
            << QStringList{ "IHDR@8",
                            "IDAT@33: the IDAT chunk at byte 33 runs past the end of the file",
                            "end" };
    // A length field of 0x80000000 is reported as running past the end, like any length longer
    // than the file.
    QByteArray huge = m_whole;
    huge.replace(33, 4, QByteArray("\x80\x00\x00\x00", 4));
    QTest::newRow("length beyond 2^31 - 1")
            << huge
            << QStringList{ "IHDR@8",
                            "IDAT@33: the IDAT chunk at byte 33 runs past the end of the file",
                            "end" };
    QByteArray flipped = m_whole;
    // Byte 41 is IDAT's first data byte (33 + 4 + 4); one changed bit breaks the CRC, yet the walk
    // goes on to IEND.
    flipped[41] = char(flipped[41] ^ 0x01);
    QTest::newRow("a byte of the data changed")
            << flipped
            << QStringList{ "IHDR@8", "IDAT@33: the CRC of the IDAT chunk at byte 33 is wrong",
                            iendAt, "end" };
    QByteArray wrongCrc = m_whole;
    // IEND has no data, so its CRC starts at iend + 8.
    wrongCrc[iend + 8] = char(wrongCrc[iend + 8] ^ 0x80);
    QTest::newRow("a byte of the CRC changed")
            << wrongCrc
            << QStringList{ "IHDR@8", "IDAT@33",
                            QStringLiteral("%1: the CRC of the IEND chunk at byte %2 is wrong")
                                    .arg(iendAt)
                                    .arg(iend),
                            "end" };
    QTest::newRow("chunk of zero length, CRC right")
            << pngSignature + Fixtures::pngChunk("IEND", QByteArray(), true)
            << QStringList{ "IEND@8", "end" };
}

void TestPngChunkReader::walk()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, steps);

    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    PngChunkReader chunks(PngChunkReader::readAt(device), device.size());
    QCOMPARE(walked(chunks), steps);
}

void TestPngChunkReader::unreadable_data()
{
    QTest::addColumn<qint64>("readableBytes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qint64>("position");

    const int iend = m_whole.size() - 12;
    // With 36 bytes readable, only 3 of IDAT's 8-byte head can be read, so IDAT is not reported
    // and the position stays at its start.
    QTest::newRow("a chunk's head")
            << qint64(36) << QStringList{ "IHDR@8", "unreadable" } << qint64(33);
    // With 45 bytes readable, IDAT is still read from its head and reported as cut at byte 45. The
    // walk then fails at IEND's head, so the position is iend.
    QTest::newRow("within a chunk's data, after a part of it")
            << qint64(45)
            << QStringList{ "IHDR@8", "IDAT@33: the file cannot be read past byte 45",
                            "unreadable" }
            << qint64(iend);
    QTest::newRow("within a CRC")
            << qint64(iend - 2)
            << QStringList{ "IHDR@8",
                            QStringLiteral("IDAT@33: the file cannot be read past byte %1")
                                    .arg(iend - 2),
                            "unreadable" }
            << qint64(iend);
}

// A file that cannot be read past some byte, though its size says more: a disk error, or a file
// cut while it is read.
void TestPngChunkReader::unreadable()
{
    QFETCH(qint64, readableBytes);
    QFETCH(QStringList, steps);
    QFETCH(qint64, position);

    const QByteArray bytes = m_whole;
    PngChunkReader chunks(
            [&bytes, readableBytes](qint64 at, char *into, qint64 count) {
                if (at >= readableBytes)
                    return qint64(-1);
                // For example, at 41 asking for 100 bytes with 45 readable, it copies 4.
                const qint64 copied = qMin(count, readableBytes - at);
                std::memcpy(into, bytes.constData() + at, size_t(copied));
                return copied;
            },
            bytes.size());
    QCOMPARE(walked(chunks), steps);
    // Where the chunk that could not be read starts, for the caller's report.
    QCOMPARE(chunks.position(), position);
}

SKINMARK_CORE_TEST_MAIN(TestPngChunkReader)
#include "tst_pngchunkreader.moc"
