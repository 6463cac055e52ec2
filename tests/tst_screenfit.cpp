/*
 * Tests ScreenFit's two functions with tables of screen rectangles, then checks the main window on
 * the offscreen platform's single screen. minimumSize takes the designed size, the available area
 * and the frame margins; placed moves and shrinks a stored frame rectangle onto the given screens.
 * The window tests store a geometry through storeGeometryAt and then open a fresh window that must
 * read it back. Settings are cleared in init, so no geometry from an earlier test is read back.
 */
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include "screenfit.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QPushButton>
#include <QScreen>

// The window's size rule against screens of every size, and the real window on the one screen of
// the offscreen platform (800 x 600).
class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void minimumSize_data();
    void minimumSize();
    void placed_data();
    void placed();

    void firstStartTakesTheMinimumSize();
    void everyControlIsReachableAtTheMinimumSize();
    void geometryBeyondEveryScreenComesBackOnIt_data();
    void geometryBeyondEveryScreenComesBackOnIt();
    void geometryThatFitsIsKept();

private:
    ModalAnswerer answerer;
};

// Registers QMargins so it can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Designed size of the main window; every minimumSize row is measured against it.
const QSize designed(1123, 879);

// Stores the geometry of a window placed at the given frame rectangle, as a close does.
void storeGeometryAt(const QRect &frame)
{
    SkinmarkTextEditor window;
    window.show();
    // Drops the minimum so any requested size can be set, including one the window's own minimum
    // would refuse.
    window.setMinimumSize(0, 0);
    // Subtracting the decoration size lets resize() aim the client area so the frame lands exactly
    // on the given rectangle.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize(frame.size() - frameExtra);
    window.move(frame.topLeft());
    // Waits, since the platform may apply the move and resize after the calls return.
    QTRY_COMPARE(window.frameGeometry(), frame);
    window.close();
}

} // namespace

void TestScreenFit::init()
{
    TestEnvironment::clearSettings();
    answerer.reset();
}

void TestScreenFit::cleanup()
{
    answerer.verifyFinished();
}

void TestScreenFit::minimumSize_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("expected");

    // The designed size fits, so it is kept, and frame margins are not added on top.
    QTest::newRow("large screen") << QRect(0, 0, 2560, 1400) << QMargins() << designed;
    QTest::newRow("large screen, framed")
            << QRect(0, 0, 2560, 1400) << QMargins(1, 30, 1, 1) << designed;
    // Only the height is capped: 768 is below 879, while 1123 fits in 1366.
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << QMargins() << QSize(1123, 768);
    // Margins come off the available area first: 1366 - 2 = 1364 still fits 1123, and 736 - 31 =
    // 705 becomes the height.
    QTest::newRow("1366 x 768 less a panel, framed")
            << QRect(0, 0, 1366, 736) << QMargins(1, 30, 1, 1) << QSize(1123, 705);
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QMargins() << QSize(800, 600);
    // 800 - 4 by 600 - 4, the whole screen less the frame.
    QTest::newRow("800 x 600, framed")
            << QRect(0, 0, 800, 600) << QMargins(2, 2, 2, 2) << QSize(796, 596);
    // Only the size of the area counts, not its position.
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
    // Only the 1920-wide screen is left, so the frame is pulled back until its right edge meets
    // it: 1920 - 1123 = 797.
    QTest::newRow("on a monitor since unplugged")
            << QRect(2200, 100, 1123, 600) << QList<QRect>({ large }) << QRect(797, 100, 1123, 600);
    // A frame bigger than the screen is shrunk to the whole available area and placed at its
    // corner.
    QTest::newRow("larger than the laptop screen")
            << QRect(50, 20, 1800, 1000) << QList<QRect>({ laptop }) << QRect(0, 0, 1366, 736);
    // Moved up until its bottom meets the screen: 736 - 600 = 136; x is untouched.
    QTest::newRow("hanging off the bottom")
            << QRect(100, 300, 1123, 600) << QList<QRect>({ laptop }) << QRect(100, 136, 1123, 600);
    // Touching no screen, it ends at the top-left of the laptop screen.
    QTest::newRow("far off every screen, up and left")
            << QRect(-5000, -3000, 800, 600) << QList<QRect>({ laptop, right })
            << QRect(0, 0, 800, 600);
    // The frame covers 220 pixels of the large screen (1700 to 1920) and 780 of the right one, so
    // it goes right and starts at that screen's left edge, 1920.
    QTest::newRow("across two screens goes to the one holding most")
            << QRect(1700, 100, 1000, 500) << QList<QRect>({ large, right })
            << QRect(1920, 100, 1000, 500);
    // With no screens the frame is returned as given.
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

void TestScreenFit::firstStartTakesTheMinimumSize()
{
    SkinmarkTextEditor window;
    // On the 800 x 600 screen the rule gives the whole screen, and with nothing stored the window
    // opens at that minimum.
    QCOMPARE(window.minimumSize(), QSize(800, 600));
    QCOMPARE(window.size(), window.minimumSize());
    window.show();
    QCOMPARE(window.frameGeometry().size(), QSize(800, 600));
}

void TestScreenFit::everyControlIsReachableAtTheMinimumSize()
{
    SkinmarkTextEditor window;
    window.show();
    // Resizing is bounded by the minimum size, so this leaves the window at its smallest;
    // processEvents lets layouts settle before measuring.
    window.resize(0, 0);
    QCoreApplication::processEvents();
    // Nothing inside asks for more room than the window has.
    QVERIFY(window.minimumSizeHint().width() <= window.width());
    QVERIFY2(window.minimumSizeHint().height() <= window.height(),
             qPrintable(QString::number(window.minimumSizeHint().height())));
    // Each named button must lie wholly inside the window once mapped to window coordinates.
    for (const char *name : { "browseBtn", "refreshButton", "saveButton", "exitButton" }) {
        const auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        const QRect onWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(onWindow), name);
    }
}

void TestScreenFit::geometryBeyondEveryScreenComesBackOnIt_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::newRow("larger than the screen") << QRect(0, 0, 1300, 950);
    QTest::newRow("on a monitor to the right") << QRect(1900, 40, 800, 600);
    QTest::newRow("hanging off the bottom right") << QRect(300, 250, 800, 600);
}

void TestScreenFit::geometryBeyondEveryScreenComesBackOnIt()
{
    QFETCH(QRect, stored);
    storeGeometryAt(stored);
    // Makes sure the close really stored a geometry, so the fresh window has something to correct.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));

    SkinmarkTextEditor window;
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    // Retries, since the window may be moved after show; the message prints the frame geometry it
    // ended with.
    QTRY_VERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
}

void TestScreenFit::geometryThatFitsIsKept()
{
    const QRect screen(0, 0, 800, 600);
    storeGeometryAt(screen);
    // Keeps the stored bytes to compare after another open and close.
    const QByteArray stored = TestEnvironment::stored(SettingsKeys::windowPos).toByteArray();

    SkinmarkTextEditor window;
    window.show();
    QCOMPARE(window.frameGeometry(), screen);
    window.close();
    // Reopening and closing stores the same bytes, so a geometry that fits makes the round trip
    // unchanged.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::windowPos).toByteArray(), stored);
}

SKINMARK_TEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
