/*
 * Tests FixedEdgeGuides::lines, which turns a record's resizable flags and fixed margins into
 * guide lines inside each given frame. It also tests FrameLines, which draws those guides and the
 * boundaries between frames only near a visible rectangle. The data rows cover single frames and
 * strips, lenient yes/no flags, and margins that are zero, invalid or too large. The second test
 * checks that a strip of a million frames is answered from the few frames in sight. The expected
 * lines are compared in order, so both the positions and the sequence of the produced lines
 * matter.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "fixededgeguides.h"
#include "framegeometry.h"
#include "framelines.h"
#include "imagemetadata.h"
#include "resizemargins.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFixedEdgeGuides : public QObject
{
    Q_OBJECT

private slots:
    void guides_data();
    void guides();
    void itemDrawsTheFramesInSight_data();
    void itemDrawsTheFramesInSight();
};

namespace {

// Frames of a strip of count frames of one size, laid out along one axis from the origin.
QVector<QRect> strip(int count, const QSize &frame, Qt::Orientation direction)
{
    QVector<QRect> frames;
    for (int k = 0; k < count; ++k) {
        // Frame k starts k widths or k heights from the origin, e.g. three 30 x 20 frames side by
        // side start at x 0, 30 and 60.
        const QPoint at = direction == Qt::Horizontal ? QPoint(k * frame.width(), 0)
                                                      : QPoint(0, k * frame.height());
        frames << QRect(at, frame);
    }
    return frames;
}

// A horizontal line at height y, running from left to right, as drawn for a top or bottom margin.
QLineF across(qreal y, qreal left, qreal right)
{
    return QLineF(left, y, right, y);
}

// A vertical line at x, running from top to bottom, as drawn for a left or right margin.
QLineF along(qreal x, qreal top, qreal bottom)
{
    return QLineF(x, top, x, bottom);
}

} // namespace

void TestFixedEdgeGuides::guides_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QVector<QRect>>("frames");
    QTest::addColumn<QString>("verticalResizable");
    QTest::addColumn<QString>("horizontalResizable");
    // Fixed Top, Bottom, Left, Right.
    QTest::addColumn<QStringList>("fixed");
    QTest::addColumn<QVector<QLineF>>("expected");

    const QSize panel(100, 50);
    const QVector<QRect> whole{ QRect(QPoint(0, 0), panel) };
    // Fixed Top 5, Bottom 10, Left 12, Right 8 on the 100 x 50 panel.
    const QStringList allFour{ "5", "10", "12", "8" };

    // Top 5 gives y = 5 and Bottom 10 gives y = 50 - 10 = 40, each across x 0 to 100. Left 12
    // gives x = 12 and Right 8 gives x = 100 - 8 = 92, each down y 0 to 50. The order is top,
    // bottom, left, right.
    QTest::newRow("single frame, both directions")
            << panel << whole << "yes"
            << "yes" << allFour
            << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100), along(12, 0, 50),
                                along(92, 0, 50) };
    QTest::newRow("single frame, only vertical")
            << panel << whole << "yes"
            << "no" << allFour << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100) };
    QTest::newRow("single frame, only horizontal")
            << panel << whole << "no"
            << "yes" << allFour << QVector<QLineF>{ along(12, 0, 50), along(92, 0, 50) };
    QTest::newRow("not resizable") << panel << whole << "no"
                                   << "no" << allFour << QVector<QLineF>{};
    // "YES please" is taken as yes despite its case and extra words, so the top and bottom guides
    // appear; "Nope" gives no left or right guides.
    QTest::newRow("resizable read leniently, case ignored")
            << panel << whole << "YES please"
            << "Nope" << allFour << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100) };
    // A flag that is neither yes nor no, or is empty, draws nothing for its axis.
    QTest::newRow("resizable neither yes nor no") << panel << whole << "maybe"
                                                  << "" << allFour << QVector<QLineF>{};

    // Three 40 x 40 frames stacked, Top 4 and Bottom 6: frame 0 gets y 4 and 34, frame 1 gets 44
    // and 74, frame 2 gets 84 and 114. Each frame's top line comes before its bottom line. The
    // left and right margins are ignored because horizontal resizing is off.
    QTest::newRow("vertical strip: top and bottom in every frame")
            << QSize(40, 120) << strip(3, QSize(40, 40), Qt::Vertical) << "yes"
            << "no" << QStringList{ "4", "6", "3", "3" }
            << QVector<QLineF>{ across(4, 0, 40),  across(34, 0, 40), across(44, 0, 40),
                                across(74, 0, 40), across(84, 0, 40), across(114, 0, 40) };
    // Frames 30 wide with Left 5 and Right 7: x 5 and 30 - 7 = 23, then 35 and 53, then 65 and 83.
    QTest::newRow("horizontal strip: left and right in every frame")
            << QSize(90, 20) << strip(3, QSize(30, 20), Qt::Horizontal) << "no"
            << "yes" << QStringList{ "2", "2", "5", "7" }
            << QVector<QLineF>{ along(5, 0, 20),  along(23, 0, 20), along(35, 0, 20),
                                along(53, 0, 20), along(65, 0, 20), along(83, 0, 20) };
    // Top 3 is drawn across each frame's own width, x 0 to 30 and 30 to 60, not across the whole
    // picture. Bottom 0 draws nothing.
    QTest::newRow("horizontal strip: top and bottom span each frame")
            << QSize(60, 20) << strip(2, QSize(30, 20), Qt::Horizontal) << "yes"
            << "no" << QStringList{ "3", "0", "0", "0" }
            << QVector<QLineF>{ across(3, 0, 30), across(3, 30, 60) };
    // Guides follow the frames passed in, not the image height. The three 43-pixel frames reach y
    // 129, so the last row of the 130-pixel image gets no guide. Bottom 3 gives y 40, 83 and 126.
    QTest::newRow("strip with a remainder: only whole frames")
            << QSize(40, 130) << strip(3, QSize(40, 43), Qt::Vertical) << "yes"
            << "no" << QStringList{ "0", "3", "0", "0" }
            << QVector<QLineF>{ across(40, 0, 40), across(83, 0, 40), across(126, 0, 40) };

    // A margin of 0 would lie on the frame's edge, so only Bottom (y 40) and Right (x 92) remain.
    QTest::newRow("margin of 0 draws nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "0", "10", "0", "8" }
            << QVector<QLineF>{ across(40, 0, 100), along(92, 0, 50) };
    // Text, empty, a number with a unit, and a negative number all give no guide.
    QTest::newRow("invalid values draw nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "abc", "", "12px", "-8" } << QVector<QLineF>{};
    // Top 50 equals the height and Left 100 equals the width, so neither is drawn; Right 101
    // exceeds the width. Bottom 49 is smaller and draws at y = 50 - 49 = 1.
    QTest::newRow("margin as large as the frame draws nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "50", "49", "100", "101" }
            << QVector<QLineF>{
                   across(1, 0, 100),
               };
    QTest::newRow("no frames") << panel << QVector<QRect>{} << "yes"
                               << "yes" << allFour << QVector<QLineF>{};
}

void TestFixedEdgeGuides::guides()
{
    QFETCH(QSize, imageSize);
    QFETCH(QVector<QRect>, frames);
    QFETCH(QString, verticalResizable);
    QFETCH(QString, horizontalResizable);
    QFETCH(QStringList, fixed);
    QFETCH(QVector<QLineF>, expected);

    // The record is built from a real PNG of imageSize in a temporary directory, which is removed
    // when the test function returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ImageMetadata record(QFileInfo(Fixtures::writePng(dir.path(), QStringLiteral("panel.png"),
                                                      imageSize.width(), imageSize.height())));
    record.setVerticalResizable(verticalResizable);
    record.setHorizontalResizable(horizontalResizable);
    record.setFixedTop(fixed.at(0));
    record.setFixedBottom(fixed.at(1));
    record.setFixedLeft(fixed.at(2));
    record.setFixedRight(fixed.at(3));

    QCOMPARE(FixedEdgeGuides::lines(record, frames), expected);
}

void TestFixedEdgeGuides::itemDrawsTheFramesInSight_data()
{
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("side by side") << "yes" << QSize(4, 6);
    QTest::newRow("stacked") << "no" << QSize(6, 4);
}

void TestFixedEdgeGuides::itemDrawsTheFramesInSight()
{
    QFETCH(QString, horizontal);
    QFETCH(QSize, frame);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is 1 x 1; the frame geometry instead takes the picture size computed in stripOf.
    ImageMetadata record(
            QFileInfo(Fixtures::writePng(dir.path(), QStringLiteral("strip.png"), 1, 1)));
    record.setHorizontalAnimation(horizontal);
    record.setVerticalResizable(QStringLiteral("yes"));
    record.setHorizontalResizable(QStringLiteral("yes"));
    record.setFixedTop(QStringLiteral("1"));
    record.setFixedBottom(QStringLiteral("2"));
    record.setFixedLeft(QStringLiteral("1"));
    record.setFixedRight(QStringLiteral("1"));
    // Sets the count on the record and builds geometry for a picture exactly count frames long,
    // e.g. five side-by-side 4 x 6 frames give a 20 x 6 picture.
    auto stripOf = [&](int count) {
        record.setNumberOfAnimations(QString::number(count));
        const QSize picture = horizontal == QStringLiteral("yes")
                ? QSize(frame.width() * count, frame.height())
                : QSize(frame.width(), frame.height() * count);
        return FrameGeometry(record, picture);
    };

    // Over a whole short strip: the guides of every frame, the lines between them.
    const FrameGeometry few = stripOf(5);
    FrameLines fewLines(few, nullptr);
    fewLines.setFixedMargins(ResizeMargins::of(record));
    fewLines.setBoundariesShown(true);
    // Over the whole strip, the drawn guides match those FixedEdgeGuides computes for every frame,
    // in the same order.
    QCOMPARE(fewLines.guides(fewLines.boundingRect()),
             FixedEdgeGuides::lines(record, few.frames()));
    // Five frames have four boundaries between them, and with boundaries switched off none are
    // returned.
    QCOMPARE(fewLines.boundaries(fewLines.boundingRect()).size(), 4);
    fewLines.setBoundariesShown(false);
    QVERIFY(fewLines.boundaries(fewLines.boundingRect()).isEmpty());

    // Over a part of a long strip: only what lies in and beside that part, found without a walk
    // through every frame.
    const FrameGeometry many = stripOf(1000000);
    FrameLines manyLines(many, nullptr);
    manyLines.setFixedMargins(ResizeMargins::of(record));
    manyLines.setBoundariesShown(true);
    const QRect shown = many.frame(500000);
    // The rectangle is inset by half a pixel, so it lies wholly inside frame 500000 without
    // touching its neighbours' edges.
    const QRectF inside = QRectF(shown).adjusted(0.5, 0.5, -0.5, -0.5);
    const QVector<QLineF> guides = manyLines.guides(inside);
    QVERIFY(guides.size() <= 3 * 4);
    for (const QLineF &line : FixedEdgeGuides::lines(record, { shown }))
        QVERIFY(guides.contains(line));
    const QVector<QLineF> boundaries = manyLines.boundaries(inside);
    QVERIFY(boundaries.size() <= 3);
    // Both edges of the shown frame, its own start and the start of frame 500001, must be among
    // the boundaries. Each spans the strip's thickness, e.g. x = at.x() from 0 to 6 for 4 x 6
    // frames side by side.
    for (const QRect &edge : { shown, many.frame(500001) }) {
        const QPoint at = edge.topLeft();
        const QLineF line = horizontal == QStringLiteral("yes")
                ? QLineF(at.x(), 0, at.x(), frame.height())
                : QLineF(0, at.y(), frame.width(), at.y());
        QVERIFY(boundaries.contains(line));
    }
    // Far beyond the strip on either side: its ends, nothing more.
    QVERIFY(manyLines.guides(QRectF(-1e12, -1e12, 10, 10)).size() <= 2 * 4);
    QVERIFY(manyLines.guides(QRectF(1e12, 1e12, 10, 10)).size() <= 2 * 4);
}

SKINMARK_TEST_MAIN(TestFixedEdgeGuides)
#include "tst_fixededgeguides.moc"
