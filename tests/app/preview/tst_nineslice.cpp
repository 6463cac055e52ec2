#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "nineslice.h"

#include <QSet>
#include <QtTest>

Q_DECLARE_METATYPE(QMargins)

class TestNineSlice : public QObject
{
    Q_OBJECT

private slots:
    void regionsLandInPlace_data();
    void regionsLandInPlace();
    void regionColours();
    void transparencyKept();
    void marginsThatCannotWork_data();
    void marginsThatCannotWork();
};

namespace {

// A picture in which every pixel names where it came from: red is 10 + 20 x, green 10 + 20 y.
QImage coordinatePicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(10 + 20 * x, 10 + 20 * y, 128));
    }
    return image;
}

QPoint sourceOf(QRgb pixel)
{
    return QPoint((qRed(pixel) - 10) / 20, (qGreen(pixel) - 10) / 20);
}

// Where a target coordinate must come from along one axis: the fixed start and end keep their
// pixels, the middle comes from the source's middle.
bool comesFrom(int at, int from, int start, int end, int sourceLength, int targetLength)
{
    if (at < start)
        return from == at;
    if (at >= targetLength - end)
        return from == at - (targetLength - sourceLength);
    return from >= start && from < sourceLength - end;
}

} // namespace

void TestNineSlice::regionsLandInPlace_data()
{
    QTest::addColumn<QMargins>("fixed");
    QTest::addColumn<QSize>("size");

    // The source is 9 x 8: middle 3 x 4 with these margins.
    const QMargins margins(2, 1, 4, 3);
    QTest::newRow("larger both ways") << margins << QSize(25, 19);
    QTest::newRow("wider only") << margins << QSize(20, 8);
    QTest::newRow("taller only") << margins << QSize(9, 30);
    QTest::newRow("same size") << margins << QSize(9, 8);
    QTest::newRow("smaller: middle shrinks") << margins << QSize(7, 6);
    QTest::newRow("down to the margins: no middle") << margins << QSize(6, 4);
    QTest::newRow("no margins: plain stretch") << QMargins() << QSize(27, 16);
    QTest::newRow("one margin only") << QMargins(0, 0, 5, 0) << QSize(18, 8);
}

void TestNineSlice::regionsLandInPlace()
{
    QFETCH(QMargins, fixed);
    QFETCH(QSize, size);

    const QSize sourceSize(9, 8);
    const QImage source = coordinatePicture(sourceSize);
    const QImage result = NineSlice::stretched(source, fixed, size);
    QCOMPARE(result.size(), size);

    QSet<int> middleColumns;
    QSet<int> middleRows;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint from = sourceOf(result.pixel(x, y));
            const QString where = QStringLiteral("at %1, %2 from %3, %4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(from.x())
                                          .arg(from.y());
            QVERIFY2(comesFrom(x, from.x(), fixed.left(), fixed.right(), sourceSize.width(),
                               size.width()),
                     qPrintable(where));
            QVERIFY2(comesFrom(y, from.y(), fixed.top(), fixed.bottom(), sourceSize.height(),
                               size.height()),
                     qPrintable(where));
            // Nearest pixel: a colour of the source, never a blend of two.
            QVERIFY2(result.pixel(x, y) == source.pixel(from), qPrintable(where));
            if (x >= fixed.left() && x < size.width() - fixed.right())
                middleColumns << from.x();
            if (y >= fixed.top() && y < size.height() - fixed.bottom())
                middleRows << from.y();
        }
    }

    // Stretched, not cropped: a middle at least as large as the source's shows every source pixel.
    const int middleWidth = sourceSize.width() - fixed.left() - fixed.right();
    const int middleHeight = sourceSize.height() - fixed.top() - fixed.bottom();
    if (size.width() - fixed.left() - fixed.right() >= middleWidth)
        QCOMPARE(middleColumns.size(), middleWidth);
    if (size.height() - fixed.top() - fixed.bottom() >= middleHeight)
        QCOMPARE(middleRows.size(), middleHeight);
}

void TestNineSlice::regionColours()
{
    // Nine regions of distinct colours in a 6 x 6 picture; stretched, each region keeps its colour
    // and the margins their size.
    const QMargins fixed(1, 2, 3, 1);
    const QImage source = Fixtures::nineRegions(QSize(6, 6), fixed);

    const QImage result = NineSlice::stretched(source, fixed, QSize(30, 20));
    QCOMPARE(result.convertToFormat(QImage::Format_ARGB32),
             Fixtures::nineRegions(QSize(30, 20), fixed));
}

void TestNineSlice::transparencyKept()
{
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixel(1, 1, qRgba(255, 0, 0, 255));

    const QImage result = NineSlice::stretched(source, QMargins(1, 1, 1, 1), QSize(8, 8));
    QCOMPARE(qAlpha(result.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(result.pixel(7, 7)), 0);
    // The one opaque middle pixel covers the left part of the stretched middle.
    QCOMPARE(result.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(qAlpha(result.pixel(6, 6)), 0);
}

void TestNineSlice::marginsThatCannotWork_data()
{
    QTest::addColumn<QMargins>("fixed");
    QTest::addColumn<QSize>("size");

    QTest::newRow("left and right reach the width") << QMargins(5, 0, 5, 0) << QSize(20, 10);
    QTest::newRow("top and bottom exceed the height") << QMargins(0, 6, 0, 5) << QSize(20, 20);
    QTest::newRow("size smaller than the margins") << QMargins(3, 0, 3, 0) << QSize(5, 10);
    QTest::newRow("negative margin") << QMargins(-1, 0, 0, 0) << QSize(20, 10);
    QTest::newRow("empty size") << QMargins() << QSize(0, 10);
}

void TestNineSlice::marginsThatCannotWork()
{
    QFETCH(QMargins, fixed);
    QFETCH(QSize, size);

    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::darkCyan);
    QVERIFY(NineSlice::stretched(source, fixed, size).isNull());
}

SKINMARK_TEST_MAIN(TestNineSlice)
#include "tst_nineslice.moc"
