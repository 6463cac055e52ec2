/*
 * Checks the main window's size and placement on the offscreen platform's single 800 x 600 screen.
 * storeGeometryAt opens a separate SkinmarkTextEditor, puts its frame at a given rectangle and
 * closes it, which stores a geometry under SettingsKeys::windowPos. The geometry tests call it
 * first and only then open the fixture's window, checking where that window appears. The other
 * tests open the window with no stored geometry and check its size and layout.
 */
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"

#include <QPushButton>
#include <QScreen>

// The main window on the one screen of the offscreen platform (800 x 600): the size it starts at,
// and where a stored geometry puts it.
class TestWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void firstStartTakesTheMinimumSize();
    void everyControlIsReachableAtTheMinimumSize();
    void geometryBeyondEveryScreenComesBackOnIt_data();
    void geometryBeyondEveryScreenComesBackOnIt();
    void geometryThatFitsIsKept();

private:
    WindowFixture fixture;
};

namespace {

// Stores the geometry of a window placed at the given frame rectangle, as a close does.
void storeGeometryAt(const QRect &frame)
{
    SkinmarkTextEditor window;
    window.show();
    // Lifts the window's own minimum so that the resize below is not clamped by it.
    window.setMinimumSize(0, 0);
    // The frame's extra size around the client area; the client is resized to the target less
    // this, so that the outer frame matches. For example, a 1300 x 950 target with a 30-pixel
    // title bar gives a 1300 x 920 client.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    window.resize(frame.size() - frameExtra);
    window.move(frame.topLeft());
    // Retries until the platform has applied the move and resize; the close then stores this
    // geometry.
    QTRY_COMPARE(window.frameGeometry(), frame);
    window.close();
}

} // namespace

void TestWindowGeometry::firstStartTakesTheMinimumSize()
{
    SkinmarkTextEditor &window = fixture.openWindow();
    QCOMPARE(window.minimumSize(), QSize(800, 600));
    // With no stored geometry, the window opens at its minimum size.
    QCOMPARE(window.size(), window.minimumSize());
    window.show();
    // Frame and client sizes are equal here, so the platform adds no frame.
    QCOMPARE(window.frameGeometry().size(), QSize(800, 600));
}

void TestWindowGeometry::everyControlIsReachableAtTheMinimumSize()
{
    SkinmarkTextEditor &window = fixture.openWindow();
    window.show();
    // The resize is clamped to the minimum size, the smallest the window can become.
    window.resize(0, 0);
    QCoreApplication::processEvents();
    // Nothing inside asks for more room than the window has.
    QVERIFY(window.minimumSizeHint().width() <= window.width());
    QVERIFY2(window.minimumSizeHint().height() <= window.height(),
             qPrintable(QString::number(window.minimumSizeHint().height())));
    for (const char *name : { "browseBtn", "refreshButton", "saveButton", "exitButton" }) {
        const auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        const QRect onWindow(button->mapTo(&window, QPoint(0, 0)), button->size());
        // Each button's rectangle, mapped into window coordinates, must lie inside the window.
        QVERIFY2(window.rect().contains(onWindow), name);
    }
}

void TestWindowGeometry::geometryBeyondEveryScreenComesBackOnIt_data()
{
    // Each stored frame leaves the 800 x 600 screen in a different way: too large, wholly to its
    // right, or partly past its bottom-right corner.
    QTest::addColumn<QRect>("stored");
    QTest::newRow("larger than the screen") << QRect(0, 0, 1300, 950);
    QTest::newRow("on a monitor to the right") << QRect(1900, 40, 800, 600);
    QTest::newRow("hanging off the bottom right") << QRect(300, 250, 800, 600);
}

void TestWindowGeometry::geometryBeyondEveryScreenComesBackOnIt()
{
    QFETCH(QRect, stored);
    storeGeometryAt(stored);
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));

    SkinmarkTextEditor &window = fixture.openWindow();
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    // Retried, since the window may be placed after show returns; the message prints the frame
    // that failed.
    QTRY_VERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())));
}

void TestWindowGeometry::geometryThatFitsIsKept()
{
    const QRect screen(0, 0, 800, 600);
    storeGeometryAt(screen);
    const QByteArray stored = TestEnvironment::stored(SettingsKeys::windowPos).toByteArray();

    SkinmarkTextEditor &window = fixture.openWindow();
    window.show();
    // A frame that exactly fits the screen is restored as it was stored.
    QCOMPARE(window.frameGeometry(), screen);
    window.close();
    // Closing again stores the same bytes, so nothing shifts the geometry from one start to the
    // next.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::windowPos).toByteArray(), stored);
}

SKINMARK_TEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
