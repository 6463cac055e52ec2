/*
 * Table-driven test of FixedEdgeGuides::lines: each row writes a PNG of the given size, fills an
 * ImageMetadata with two resizable strings and four fixed margins, and compares the returned
 * lines, in order, with the expected list. Vertical resizing yields horizontal lines at the top
 * and bottom margins, and horizontal resizing yields vertical lines at left and right. Each frame
 * gets its own pair of lines, spanning only that frame's width or height.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "fixededgeguides.h"
#include "imagemetadata.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFixedEdgeGuides : public QObject
{
    Q_OBJECT

private slots:
    void guides_data();
    void guides();
};

namespace {

// Frames of a strip of count frames of one size, laid out along one axis from the origin.
QVector<QRect> strip(int count, const QSize &frame, Qt::Orientation direction)
{
    QVector<QRect> frames;
    for (int k = 0; k < count; ++k) {
        // Frame k starts at k times the frame width or height, for example 30-wide frames at x 0,
        // 30 and 60.
        const QPoint at = direction == Qt::Horizontal ? QPoint(k * frame.width(), 0)
                                                      : QPoint(0, k * frame.height());
        frames << QRect(at, frame);
    }
    return frames;
}

// across gives a horizontal line at y and along a vertical one at x; the expected lists below are
// written with them.
QLineF across(qreal y, qreal left, qreal right)
{
    return QLineF(left, y, right, y);
}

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

    // A 100 by 50 panel with margins 5, 10, 12 and 8 gives lines at y 5 and 50 - 10 = 40, and at x
    // 12 and 100 - 8 = 92, each spanning the whole panel.
    const QSize panel(100, 50);
    const QVector<QRect> whole{ QRect(QPoint(0, 0), panel) };
    const QStringList allFour{ "5", "10", "12", "8" };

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
    // Upper case with trailing words still counts as yes and Nope counts as no, so only the top
    // and bottom guides appear.
    QTest::newRow("resizable read leniently, case ignored")
            << panel << whole << "YES please"
            << "Nope" << allFour << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100) };
    // A value that is neither yes nor no, including an empty one, turns that direction off.
    QTest::newRow("resizable neither yes nor no") << panel << whole << "maybe"
                                                  << "" << allFour << QVector<QLineF>{};

    // Frames at y 0, 40 and 80 with top 4 and bottom 6 give 4 and 34, 44 and 74, 84 and 114.
    QTest::newRow("vertical strip: top and bottom in every frame")
            << QSize(40, 120) << strip(3, QSize(40, 40), Qt::Vertical) << "yes"
            << "no" << QStringList{ "4", "6", "3", "3" }
            << QVector<QLineF>{ across(4, 0, 40),  across(34, 0, 40), across(44, 0, 40),
                                across(74, 0, 40), across(84, 0, 40), across(114, 0, 40) };
    // Frames at x 0, 30 and 60 with left 5 and right 7 give 5 and 23, 35 and 53, 65 and 83.
    QTest::newRow("horizontal strip: left and right in every frame")
            << QSize(90, 20) << strip(3, QSize(30, 20), Qt::Horizontal) << "no"
            << "yes" << QStringList{ "2", "2", "5", "7" }
            << QVector<QLineF>{ along(5, 0, 20),  along(23, 0, 20), along(35, 0, 20),
                                along(53, 0, 20), along(65, 0, 20), along(83, 0, 20) };
    // Side by side, a top margin of 3 gives one line per frame, from 0 to 30 and from 30 to 60,
    // rather than one line across the picture.
    QTest::newRow("horizontal strip: top and bottom span each frame")
            << QSize(60, 20) << strip(2, QSize(30, 20), Qt::Horizontal) << "yes"
            << "no" << QStringList{ "3", "0", "0", "0" }
            << QVector<QLineF>{ across(3, 0, 30), across(3, 30, 60) };
    // Three 43-pixel frames fill 129 of the 130 rows; bottom margin 3 puts lines at 40, 83 and
    // 126, and nothing in the spare row.
    QTest::newRow("strip with a remainder: only whole frames")
            << QSize(40, 130) << strip(3, QSize(40, 43), Qt::Vertical) << "yes"
            << "no" << QStringList{ "0", "3", "0", "0" }
            << QVector<QLineF>{ across(40, 0, 40), across(83, 0, 40), across(126, 0, 40) };

    QTest::newRow("margin of 0 draws nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "0", "10", "0", "8" }
            << QVector<QLineF>{ across(40, 0, 100), along(92, 0, 50) };
    // Text, an empty value, a unit suffix and a negative number are all rejected.
    QTest::newRow("invalid values draw nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "abc", "", "12px", "-8" } << QVector<QLineF>{};
    // A margin must be smaller than the frame: top 50 and left 100 equal the panel, right 101
    // exceeds it, and only bottom 49 survives, at 50 - 49 = 1.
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

    // The PNG gives the record its picture and lives in a temporary directory that is removed when
    // the row ends.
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

    // Comparing the vectors checks the order of the lines as well as their positions.
    QCOMPARE(FixedEdgeGuides::lines(record, frames), expected);
}

SKINMARK_TEST_MAIN(TestFixedEdgeGuides)
#include "tst_fixededgeguides.moc"
