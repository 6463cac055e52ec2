/*
 * Checks FrameGeometry, which cuts a picture into the animation frames that a record's Number of
 * Animations and Horizontal Animation texts describe. Each test writes a PNG and its text file
 * through record() and builds an ImageMetadata from them. FrameGeometry is then built either with
 * an explicit decoded size or, with one argument, from the record alone, which fromPngHeader
 * compares against the size the PNG header gives. Frames are numbered from 1. Each frame is the
 * picture length divided by the count, and the rest is left as an unused strip at the end.
 * statedTexts checks what the texts claim, whether or not they cut any frames.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "framegeometry.h"
#include "imagemetadata.h"

#include <QTemporaryDir>

#include <memory>

class TestFrameGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void frameRectangles_data();
    void frameRectangles();
    void notAnimated_data();
    void notAnimated();
    void fromPngHeader_data();
    void fromPngHeader();
    void statedTexts_data();
    void statedTexts();

private:
    std::unique_ptr<ImageMetadata> record(const QSize &size, const QString &animations,
                                          const QString &horizontal);

    // Replaced by init before every test, so the previous folder and its files are deleted.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestFrameGeometry::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

std::unique_ptr<ImageMetadata>
TestFrameGeometry::record(const QSize &size, const QString &animations, const QString &horizontal)
{
    // Fixed names mean each call overwrites the test's previous pair. The text file takes its
    // values in property order: alpha, animations, direction, the two resizable flags, then the
    // four fixed edges.
    const QString png = Fixtures::writePng(folder->path(), QStringLiteral("strip.png"),
                                           size.width(), size.height());
    Fixtures::writeFile(folder->path(), QStringLiteral("strip.txt"),
                        Fixtures::textFile(QStringLiteral("yes"), animations, horizontal,
                                           QStringLiteral("no"), QStringLiteral("no"),
                                           QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")));
    return std::make_unique<ImageMetadata>(QFileInfo(png));
}

void TestFrameGeometry::frameRectangles_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QRect>("unused");

    // 400 / 10 gives frames 40 pixels tall with nothing left over.
    const QSize knob(40, 400);
    QTest::newRow("vertical, first frame") << knob << "10"
                                           << "no" << 1 << QRect(0, 0, 40, 40) << QRect();
    QTest::newRow("vertical, last frame") << knob << "10"
                                          << "no" << 10 << QRect(0, 360, 40, 40) << QRect();
    // A real 60 x 11806 strip of 201 frames: 58 pixels each, 148 left over.
    const QSize drifting(60, 11806);
    QTest::newRow("vertical remainder, first frame")
            << drifting << "201"
            << "no" << 1 << QRect(0, 0, 60, 58) << QRect(0, 11658, 60, 148);
    // Frame 201 starts at 200 x 58 = 11600, and the unused strip starts at 201 x 58 = 11658.
    QTest::newRow("vertical remainder, last frame")
            << drifting << "201"
            << "no" << 201 << QRect(0, 11600, 60, 58) << QRect(0, 11658, 60, 148);
    // 57 / 2 = 28 rest 1, so frame 2 starts at 28 and the unused strip is the last pixel row at
    // 56. "NO" is stacked.
    QTest::newRow("vertical remainder of one pixel")
            << QSize(25, 57) << "2"
            << "NO" << 2 << QRect(0, 28, 25, 28) << QRect(0, 56, 25, 1);
    const QSize pan(600, 50);
    QTest::newRow("horizontal, first frame") << pan << "6"
                                             << "Yes" << 1 << QRect(0, 0, 100, 50) << QRect();
    QTest::newRow("horizontal, last frame") << pan << "6"
                                            << "yes" << 6 << QRect(500, 0, 100, 50) << QRect();
    // 775 / 30 = 25 rest 25, so frame 30 starts at 29 x 25 = 725 and the unused strip at 750.
    QTest::newRow("horizontal remainder, first frame")
            << QSize(775, 25) << "30"
            << "yes" << 1 << QRect(0, 0, 25, 25) << QRect(750, 0, 25, 25);
    QTest::newRow("horizontal remainder, last frame")
            << QSize(775, 25) << "30"
            << "yes" << 30 << QRect(725, 0, 25, 25) << QRect(750, 0, 25, 25);
    // Frame numbers start at 1; both 0 and 11 give a null rectangle.
    QTest::newRow("before the first frame") << knob << "10"
                                            << "no" << 0 << QRect() << QRect();
    QTest::newRow("after the last frame") << knob << "10"
                                          << "no" << 11 << QRect() << QRect();
}

void TestFrameGeometry::frameRectangles()
{
    QFETCH(QSize, size);
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(int, frame);
    QFETCH(QRect, expected);
    QFETCH(QRect, unused);

    const auto strip = record(size, animations, horizontal);
    const FrameGeometry frames(*strip, size);

    QVERIFY(frames.isAnimated());
    QCOMPARE(frames.count(), animations.toInt());
    // Horizontal means the direction text starts with y, in any letter case.
    QCOMPARE(frames.isHorizontal(), horizontal.startsWith(QLatin1String("y"), Qt::CaseInsensitive));
    QCOMPARE(frames.picture(), QRect(QPoint(0, 0), size));
    QCOMPARE(frames.frame(frame), expected);
    QCOMPARE(frames.frameOrPicture(frame), expected);
    QCOMPARE(frames.unused(), unused);
    const QVector<QRect> all = frames.frames();
    QCOMPARE(all.size(), frames.count());
    // QVector::value returns a default QRect for an index out of range, which is how rows 0 and 11
    // still match their null expectation.
    QCOMPARE(all.value(frame - 1), expected);
}

void TestFrameGeometry::notAnimated_data()
{
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("decoded");

    QTest::newRow("one frame") << "1"
                               << "no" << true;
    QTest::newRow("zero frames") << "0"
                                 << "no" << true;
    QTest::newRow("negative") << "-3"
                              << "no" << true;
    QTest::newRow("not a number") << "abc"
                                  << "no" << true;
    QTest::newRow("empty") << ""
                           << "no" << true;
    QTest::newRow("neither yes nor no") << "4"
                                        << "maybe" << true;
    // 400 / 500 is 0 pixels a frame, so the strip is not animated.
    QTest::newRow("frames thinner than a pixel") << "500"
                                                 << "no" << true;
    // An empty QSize passed as the decoded size means there is no picture to cut.
    QTest::newRow("picture not decoded") << "10"
                                         << "no" << false;
}

void TestFrameGeometry::notAnimated()
{
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(bool, decoded);
    const QSize size(40, 400);
    const auto strip = record(size, animations, horizontal);

    const FrameGeometry frames(*strip, decoded ? size : QSize());

    QVERIFY(!frames.isAnimated());
    QCOMPARE(frames.frame(1), QRect());
    QCOMPARE(frames.unused(), QRect());
    // A default-constructed geometry is not animated either.
    QVERIFY(!FrameGeometry().isAnimated());
    // The whole picture is the one frame.
    const QRect whole(QPoint(0, 0), decoded ? size : QSize());
    QCOMPARE(frames.frameOrPicture(1), whole);
    QCOMPARE(frames.frames(), QVector<QRect>{ whole });
}

// What the checks and skinmark-check ask: the texts over the size the PNG header gave.
void TestFrameGeometry::fromPngHeader_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("divided");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<QSize>("frameSize");

    QTest::newRow("even knob") << QSize(40, 400) << "10"
                               << "no" << 10 << true << 0 << QSize(40, 40);
    QTest::newRow("strip with a remainder") << QSize(250, 50) << "6"
                                            << "yes" << 6 << true << 4 << QSize(41, 50);
    // 400 / 500 gives 0-pixel frames and leaves all 400 pixels as remainder, yet this counts as
    // divided here, although the decoded geometry is not animated.
    QTest::newRow("frames thinner than a pixel") << QSize(40, 400) << "500"
                                                 << "no" << 500 << true << 400 << QSize(40, 0);
    QTest::newRow("one frame") << QSize(30, 20) << "1"
                               << "no" << 1 << false << 0 << QSize(30, 20);
    // "0" counts as a single frame that is the whole picture.
    QTest::newRow("zero frames") << QSize(30, 20) << "0"
                                 << "yes" << 1 << false << 0 << QSize(30, 20);
    // The count still counts where no direction says how to cut.
    QTest::newRow("no direction") << QSize(30, 20) << "4"
                                  << "maybe" << 4 << false << 0 << QSize();
    // An empty count reads as 1 but gives no frame size, unlike "0"; the same happens with an
    // unknown direction.
    QTest::newRow("no number") << QSize(30, 20) << ""
                               << "yes" << 1 << false << 0 << QSize();
}

void TestFrameGeometry::fromPngHeader()
{
    QFETCH(QSize, size);
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(int, count);
    QFETCH(bool, divided);
    QFETCH(int, remainder);
    QFETCH(QSize, frameSize);

    // With one argument, the size comes from the header of the PNG that record() wrote.
    const FrameGeometry frames(*record(size, animations, horizontal));

    QCOMPARE(frames.picture(), QRect(QPoint(0, 0), size));
    QCOMPARE(frames.count(), count);
    QCOMPARE(frames.isDivided(), divided);
    QCOMPARE(frames.remainder(), remainder);
    // divides() is just remainder == 0, so undivided rows, whose remainder is 0, also report it.
    QCOMPARE(frames.divides(), remainder == 0);
    QCOMPARE(frames.frameSize(), frameSize);
}

// What the frame guess is held against: the texts as stated, whatever frames they cut.
void TestFrameGeometry::statedTexts_data()
{
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("statesCount");
    QTest::addColumn<bool>("sideBySide");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<QString>("layout");

    QTest::newRow("stacked") << "10"
                             << "no" << 10 << true << false << true << "stacked";
    QTest::newRow("side by side, capital Yes")
            << "6"
            << "Yes" << 6 << true << true << false << "side by side";
    // statesCount holds only when the text states that very number; 6 is not 8.
    QTest::newRow("another count") << "6"
                                   << "yes" << 8 << false << true << false << "side by side";
    // Stated, though it cuts no frames.
    QTest::newRow("one frame") << "1"
                               << "no" << 1 << true << false << true << "stacked";
    // "abc" still counts as one frame, but it states no count, so statesCount(1) is false.
    QTest::newRow("not a number") << "abc"
                                  << "no" << 1 << false << false << true << "stacked";
    QTest::newRow("no number") << ""
                               << "no" << 0 << false << false << true << "stacked";
    // A direction that is neither comes back quoted as the layout.
    QTest::newRow("neither yes nor no") << "4"
                                        << "maybe" << 4 << true << false << false << "\"maybe\"";
    // Only the start of the text decides, so a trailing "no" states nothing.
    QTest::newRow("no at the end")
            << "4"
            << "sideways, no" << 4 << true << false << false << "\"sideways, no\"";
}

void TestFrameGeometry::statedTexts()
{
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(int, frames);
    QFETCH(bool, statesCount);
    QFETCH(bool, sideBySide);
    QFETCH(bool, stacked);
    QFETCH(QString, layout);

    const FrameGeometry stated(*record(QSize(40, 400), animations, horizontal));

    QCOMPARE(stated.statesCount(frames), statesCount);
    QCOMPARE(stated.statesDirection(true), sideBySide);
    QCOMPARE(stated.statesDirection(false), stacked);
    QCOMPARE(stated.statedLayout(), layout);
}

SKINMARK_CORE_TEST_MAIN(TestFrameGeometry)
#include "tst_framegeometry.moc"
