/*
 * Checks that the window icon takes only picture entries of an icon's size from an icon file, and
 * falls back to the built-in icon for cut, oversized, misleading, special or missing files. Icon
 * files are built byte by byte: pngBytes encodes an image in memory, iconFile writes the six-byte
 * header, one sixteen-byte directory entry per picture and then the pictures in order, and sidesOf
 * reduces an icon to its sorted entry widths so two icons compare by their sizes. init() gives
 * each test a fresh temporary directory to write the icon file into.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "windowicon.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Square, so one number is both the width and the height that the icon's entries are compared by.
QImage filled(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// An icon file of PNG entries. Each directory entry states its size as the format stores it (0
// for 256 or more), or the stated size when one is given, whatever the PNG itself holds.
QByteArray iconFile(const QList<QByteArray> &pngs, int statedSide = -1)
{
    // The header is little-endian: bytes 0 and 1 stay zero, the type at offset 2 is 1 for an icon,
    // and the entry count at offset 4 is cut to sixteen bits.
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(pngs.size()), header.data() + 4);
    QByteArray directory;
    QByteArray data;
    // The first picture starts after the header and every directory entry: for two pictures 6 + 16
    // * 2 = 38, and each later offset grows by the size of the picture before it.
    quint32 offset = quint32(6 + 16 * pngs.size());
    for (const QByteArray &png : pngs) {
        // A PNG's width is the big-endian word at byte 16, after the 8-byte signature and the IHDR
        // chunk's length and type; the pictures here are square, so it serves as the height too.
        const int side =
                statedSide >= 0 ? statedSide : int(qFromBigEndian<quint32>(png.constData() + 16));
        QByteArray entry(16, '\0');
        // One byte holds a side, so 256 and more is written as 0: a 3000-pixel picture states 0
        // and a 16-pixel one states 16.
        entry[0] = char(side >= 256 ? 0 : side);
        entry[1] = char(side >= 256 ? 0 : side);
        // One colour plane at offset 4 and 32 bits per pixel at offset 6; the data's size and
        // offset follow at 8 and 12.
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(png.size()), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        directory += entry;
        data += png;
        offset += quint32(png.size());
    }
    return header + directory + data;
}

// Sorted, so the order of the entries does not matter when two icons are compared.
QList<int> sidesOf(const QIcon &icon)
{
    QList<int> sides;
    for (const QSize &size : icon.availableSizes())
        sides.append(size.width());
    std::sort(sides.begin(), sides.end());
    return sides;
}

} // namespace

// The window's icon from a Skinmark.ico of any content: only entries of an icon's size are taken.
class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entriesTaken_data();
    void entriesTaken();
    void specialFileIsNotWaitedOn();
    void thousandsOfEntriesDecodeOnce();

private:
    QScopedPointer<QTemporaryDir> temp;
};

void TestWindowIcon::init()
{
    temp.reset(new QTemporaryDir);
    QVERIFY(temp->isValid());
}

void TestWindowIcon::entriesTaken_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The sides of the icon's entries; none means the built-in icon.
    QTest::addColumn<QList<int>>("sides");

    // The large picture goes through a file; the directory is removed when this function returns,
    // after its bytes are held in huge.
    QTemporaryDir bomb;
    const QByteArray huge =
            Fixtures::readFile(Fixtures::writeBlankPng(bomb.path(), "huge.png", 3000, 3000));
    const QByteArray small = pngBytes(filled(16));

    // One 32-pixel entry as Qt's own ICO writer saves it, which this table takes as the bitmap
    // case.
    QByteArray writtenByQt;
    QBuffer buffer(&writtenByQt);
    buffer.open(QIODevice::WriteOnly);
    filled(32).save(&buffer, "ICO");

    QTest::newRow("one entry") << iconFile({ small }) << QList<int>{ 16 };
    QTest::newRow("bitmap entry") << writtenByQt << QList<int>{ 32 };
    QTest::newRow("largest size") << iconFile({ pngBytes(filled(256)) }) << QList<int>{ 256 };
    // The huge entry is dropped and the small one kept, so one bad entry does not discard the
    // whole file.
    QTest::newRow("small and huge entry") << iconFile({ small, huge }) << QList<int>{ 16 };
    QTest::newRow("only a huge entry") << iconFile({ huge }) << QList<int>();
    // The directory claims 16 pixels for a 3000-pixel picture; the expected built-in icon shows
    // that the picture's own size, not the stated one, decides.
    QTest::newRow("huge entry stated small") << iconFile({ huge }, 16) << QList<int>();
    QTest::newRow("sixteen huge entries")
            << iconFile(QVector<QByteArray>(16, huge).toList()) << QList<int>();
    // The last ten bytes of the PNG are gone, so the directory points past the end of the file.
    QTest::newRow("cut in its data") << iconFile({ small }).chopped(10) << QList<int>();
    // Twelve bytes are the header and six of the sixteen bytes of the only directory entry.
    QTest::newRow("cut in its directory") << iconFile({ small }).left(12) << QList<int>();
    QTest::newRow("not an icon") << QByteArray("GIF89a plus whatever") << QList<int>();
    QTest::newRow("empty") << QByteArray() << QList<int>();
    // A 40-byte bitmap header whose first word is 40 and whose width and height words are
    // 0x80000000, which as a signed 32-bit number is -2147483648, the smallest there is.
    QByteArray smallestInt(40, '\0');
    qToLittleEndian<quint32>(40, smallestInt.data());
    qToLittleEndian<quint32>(0x80000000u, smallestInt.data() + 4);
    qToLittleEndian<quint32>(0x80000000u, smallestInt.data() + 8);
    QTest::newRow("bitmap of the smallest 32-bit size")
            << iconFile({ smallestInt }, 16) << QList<int>();
    // The file is a whole one-entry icon plus largestFile more bytes, so it is over the limit
    // whatever the icon's own size.
    QTest::newRow("larger than any icon file")
            << iconFile({ small }) + QByteArray(int(WindowIcon::largestFile), '\0') << QList<int>();
}

void TestWindowIcon::entriesTaken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, sides);

    const QString path = Fixtures::writeFile(temp->path(), "Skinmark.ico", bytes);
    const QIcon icon = WindowIcon::fromFileOrBuiltIn(path);
    // An empty sides column stands for the built-in icon, so the built-in icon's sizes are what
    // the result must show.
    QCOMPARE(sidesOf(icon), sides.isEmpty() ? sidesOf(WindowIcon::builtIn()) : sides);
}

void TestWindowIcon::specialFileIsNotWaitedOn()
{
    // A FIFO opened for reading blocks until a writer comes; the expected built-in icon shows the
    // file is given up on instead.
    const QString fifo = temp->filePath("Skinmark.ico");
    if (!Fixtures::makeFifo(fifo))
        QSKIP("This system makes no FIFOs");
    QCOMPARE(sidesOf(WindowIcon::fromFileOrBuiltIn(fifo)), sidesOf(WindowIcon::builtIn()));
    QCOMPARE(sidesOf(WindowIcon::fromFileOrBuiltIn(temp->filePath("none.ico"))),
             sidesOf(WindowIcon::builtIn()));
}

// The most entries a directory can hold, all of one picture: decoded once, not 65,535 times.
void TestWindowIcon::thousandsOfEntriesDecodeOnce()
{
    // 256 is the largest side an entry can state, stored as 0 in the width and height bytes, which
    // this entry leaves zero.
    const QByteArray png = pngBytes(filled(256));
    const int count = 65535;
    QByteArray bytes(6, '\0');
    qToLittleEndian<quint16>(1, bytes.data() + 2);
    qToLittleEndian<quint16>(quint16(count), bytes.data() + 4);
    // Every entry gets the same size and offset: the one PNG after the header and all 65,535
    // entries, at 6 + 16 * 65535 = 1048566.
    QByteArray entry(16, '\0');
    qToLittleEndian<quint32>(quint32(png.size()), entry.data() + 8);
    qToLittleEndian<quint32>(quint32(6 + 16 * count), entry.data() + 12);
    bytes += entry.repeated(count) + png;

    const QString path = Fixtures::writeFile(temp->path(), "Skinmark.ico", bytes);
    const QList<QImage> images = WindowIcon::entries(path);
    // Entries that all point at the same bytes come back as a single image.
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().size(), QSize(256, 256));
}

SKINMARK_TEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
