/*
 * Checks ScreenFit's size rule in two ways: the functions minimumSize and placed fed with table
 * rows of screens and frames, and a plain widget given a ScreenFit child and shown on the
 * offscreen platform's single 800 x 600 screen. Each row gives the expected result in numbers, so
 * the rule can be read from the rows.
 */
#include "support/testenvironment.h"

#include "screenfit.h"

#include <QScreen>
#include <QWidget>

// The window's size rule against screens of every size, and a window on the one screen of the
// offscreen platform (800 x 600).
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void minimumSize_data();
    void minimumSize();
    void placed_data();
    void placed();

    void minimumIsLimitedToTheScreen();
    void windowBeyondTheScreenComesBackOnIt();
};

Q_DECLARE_METATYPE(QMargins)

namespace {

// The form's designed size, which every minimumSize row and the live test start from.
const QSize designed(1123, 879);

} // namespace

void TestScreenFit::minimumSize_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("expected");

    // A screen larger than the design on both axes leaves the designed size untouched, with or
    // without a frame.
    QTest::newRow("large screen") << QRect(0, 0, 2560, 1400) << QMargins() << designed;
    QTest::newRow("large screen, framed")
            << QRect(0, 0, 2560, 1400) << QMargins(1, 30, 1, 1) << designed;
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QMargins() << QSize(1123, 768);
    // 736 high less the frame's 30 at the top and 1 at the bottom leaves 705; the width 1123
    // already fits within 1366 less 2 and is kept.
    QTest::newRow("1366 x 768 less a panel, framed")
            << QRect(0, 0, 1366, 736) << QMargins(1, 30, 1, 1) << QSize(1123, 705);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QMargins() << QSize(800, 600);
    // The frame's 2 on each side comes off both axes: 800 - 4 = 796 and 600 - 4 = 596.
    QTest::newRow("800 x 600, framed")
            << QRect(0, 0, 800, 600) << QMargins(2, 2, 2, 2) << QSize(796, 596);
    // The screen's negative x does not change the result, which matches the plain 1366 x 768 row.
    QTest::newRow("second screen to the left")
            << QRect(-1366, 0, 1366, 768) << QMargins() << QSize(1123, 768);
}

void TestScreenFit::minimumSize()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, expected);
    QCOMPARE(ScreenFit::minimumSize(designed, available, frame), expected);
}

void TestScreenFit::placed_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    const QRect large(0, 0, 1920, 1050);
    const QRect laptop(0, 0, 1366, 736);
    const QRect right(1920, 0, 1366, 736);

    QTest::newRow("inside one screen")
            << QRect(100, 80, 1123, 879) << QList<QRect>({ large }) << QRect(100, 80, 1123, 879);
    QTest::newRow("on the second of two screens")
            << QRect(2000, 10, 1200, 700) << QList<QRect>({ large, right })
            << QRect(2000, 10, 1200, 700);
    // The frame keeps its size and top and slides left until its right edge meets the remaining
    // screen's: 1920 - 1123 = 797.
    QTest::newRow("on a monitor since unplugged")
            << QRect(2200, 100, 1123, 600) << QList<QRect>({ large }) << QRect(797, 100, 1123, 600);
    // A frame larger than the screen is cut down to the screen and moved to its corner.
    QTest::newRow("larger than the laptop screen")
            << QRect(50, 20, 1800, 1000) << QList<QRect>({ laptop }) << QRect(0, 0, 1366, 736);
    // Moved up until its bottom meets the screen's: 736 - 600 = 136, with x kept.
    QTest::newRow("hanging off the bottom")
            << QRect(100, 300, 1123, 600) << QList<QRect>({ laptop }) << QRect(100, 136, 1123, 600);
    // With no overlap at all, the frame lands at 0, 0, the laptop screen's corner, at its own
    // size.
    QTest::newRow("far off every screen, up and left")
            << QRect(-5000, -3000, 800, 600) << QList<QRect>({ laptop, right })
            << QRect(0, 0, 800, 600);
    // 220 of the frame's 1000 pixels lie on the large screen and 780 on the right one, so it moves
    // wholly onto the right one at x 1920.
    QTest::newRow("across two screens goes to the one holding most")
            << QRect(1700, 100, 1000, 500) << QList<QRect>({ large, right })
            << QRect(1920, 100, 1000, 500);
    // An empty screen list leaves the frame as it was given.
    QTest::newRow("no screens") << QRect(10, 10, 100, 100) << QList<QRect>()
                                << QRect(10, 10, 100, 100);
}

void TestScreenFit::placed()
{
    QFETCH(QRect, frame);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    QCOMPARE(ScreenFit::placed(frame, screens), expected);
}

void TestScreenFit::minimumIsLimitedToTheScreen()
{
    QWidget window;
    window.setMinimumSize(designed);
    // The ScreenFit is parented to the window, which deletes it; constructing it already lowers
    // the minimum to the screen's 800 x 600.
    new ScreenFit(&window);
    QCOMPARE(window.minimumSize(), QSize(800, 600));
    window.show();
    // Once shown, the whole frame, not just the client area, fits the screen.
    QCOMPARE(window.frameGeometry().size(), QSize(800, 600));
}

void TestScreenFit::windowBeyondTheScreenComesBackOnIt()
{
    QWidget window;
    new ScreenFit(&window);
    window.setGeometry(1900, 40, 300, 200);
    window.show();
    // The move back may come in a later event, so the check waits until the frame lies inside the
    // screen's available area.
    QTRY_VERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));
    // Only the position changes; the 300 x 200 size already fits and is kept.
    QCOMPARE(window.size(), QSize(300, 200));
}

SKINMARK_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
