/*
 * Checks PreviewView's zoom and painting: the fixed zoom steps between 25 % and 1600 % and their
 * limits, Ctrl+wheel zoom with small deltas added up, the zoom actions and their keys, Fit on
 * stills, strips and single frames, sharp scaling, exact painting far down a very long strip, a
 * scene whose item count does not follow the frame count, and lines drawn where frames meet. Each
 * test puts a local view on the shared scene. It hands showPicture a record that record() writes
 * into that test's temporary folder, together with the record's pixmap. init clears settings and
 * makes the folder, and cleanup clears the scene before the folder goes, so no item or file
 * reaches the next test.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "imagemetadata.h"
#include "previewview.h"

#include <QAction>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <memory>

namespace {

// The view's own shown percentages, one Zoom In after another from 100 %.
const QList<int> stepsUp = { 200, 300, 400, 600, 800, 1200, 1600 };
// The percentages one Zoom Out after another from 100 %, down to the 25 % limit; 67 and 33 are two
// thirds and one third as rounded by percent().
const QList<int> stepsDown = { 67, 50, 33, 25 };

// Sends one wheel turn of delta eighths of a degree at the viewport centre, 120 being one usual
// notch, with no pixel delta; it goes to the viewport because QAbstractScrollArea passes viewport
// wheel events on to the view's wheelEvent.
void wheel(PreviewView &view, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at = view.viewport()->rect().center();
    QWheelEvent event(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

// The zoom as a whole percentage, so a factor of 2/3 reads 67 and the checks need no
// floating-point tolerance.
int percent(const PreviewView &view)
{
    return qRound(view.zoom() * 100);
}

} // namespace

class TestPreviewView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomStepsAndLimits();
    void ctrlWheelZooms();
    void zoomActionsAndTheirKeys();
    void fitFitsWhatIsShown_data();
    void fitFitsWhatIsShown();
    void nearestNeighbourScaling();
    void partOfALongStripIsPaintedExactly();
    void sceneItemsDoNotGrowWithFrames();
    void frameLinesInSightArePainted();

private:
    // Writes name.png and a name.txt record beside it, with the animations value in the record's
    // second field and fixed values in the others, and returns the metadata read from the png's
    // file info; both files stay in the test's folder until cleanup.
    QSharedPointer<ImageMetadata> record(const QString &name, const QImage &image,
                                         const QString &animations = QStringLiteral("0"));

    // Made anew in init and dropped in cleanup, so each test writes into an empty folder.
    std::unique_ptr<QTemporaryDir> folder;
    // Outlives every view made inside a test function, since the views only point at it; cleanup
    // clears its items between tests.
    QGraphicsScene scene;
};

void TestPreviewView::init()
{
    // Keeps settings stored by an earlier test from changing how the view starts.
    TestEnvironment::clearSettings();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestPreviewView::cleanup()
{
    scene.clear();
    folder.reset();
}

QSharedPointer<ImageMetadata> TestPreviewView::record(const QString &name, const QImage &image,
                                                      const QString &animations)
{
    const QString png = Fixtures::writeImage(folder->path(), name + QStringLiteral(".png"), image);
    Fixtures::writeFile(folder->path(), name + QStringLiteral(".txt"),
                        Fixtures::textFile(QStringLiteral("no"), animations, QStringLiteral("no"),
                                           QStringLiteral("no"), QStringLiteral("no"),
                                           QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")));
    return QSharedPointer<ImageMetadata>::create(QFileInfo(png));
}

void TestPreviewView::zoomStepsAndLimits()
{
    PreviewView view;
    view.setScene(&scene);
    const QImage still = Fixtures::strip(1, QSize(10, 10), 0, false);
    view.showPicture(record(QStringLiteral("still"), still), QPixmap::fromImage(still), true);
    QCOMPARE(percent(view), 100);

    QList<int> shown;
    // One press more than there are steps: the last one, made at 1600 %, must leave the zoom where
    // it is.
    for (int step = 0; step <= stepsUp.size(); ++step) {
        view.zoomIn();
        shown << percent(view);
    }
    QCOMPARE(shown, stepsUp + QList<int>{ 1600 });
    // The zoom is applied as the view's own transform, a plain scale with nothing else in it.
    QCOMPARE(view.transform(), QTransform::fromScale(16, 16));

    view.setZoom(1);
    shown.clear();
    for (int step = 0; step <= stepsDown.size(); ++step) {
        view.zoomOut();
        shown << percent(view);
    }
    QCOMPARE(shown, stepsDown + QList<int>{ 25 });
    QCOMPARE(view.transform(), QTransform::fromScale(0.25, 0.25));

    // Between two steps, each way goes to the next step.
    view.setZoom(2.5);
    view.zoomIn();
    QCOMPARE(percent(view), 300);
    view.setZoom(2.5);
    view.zoomOut();
    QCOMPARE(percent(view), 200);

    // setZoom clamps values outside the range to 25 % or 1600 %.
    view.setZoom(100);
    QCOMPARE(percent(view), 1600);
    view.setZoom(0.01);
    QCOMPARE(percent(view), 25);
}

void TestPreviewView::ctrlWheelZooms()
{
    PreviewView view;
    view.setScene(&scene);
    view.resize(300, 200);
    const QImage still = Fixtures::strip(1, QSize(10, 10), 0, false);
    view.showPicture(record(QStringLiteral("still"), still), QPixmap::fromImage(still), true);
    // Counts zoomChanged emissions; the check at the end reads the signal's first argument as the
    // shown percentage.
    QSignalSpy zoomed(&view, &PreviewView::zoomChanged);

    // 120 is one step up, from 100 to 200; -240 is two steps down, from 200 to 100 to 67.
    wheel(view, 120, Qt::ControlModifier);
    QCOMPARE(percent(view), 200);
    wheel(view, -240, Qt::ControlModifier);
    QCOMPARE(percent(view), 67);
    // A touchpad's small deltas add up to whole steps.
    wheel(view, 60, Qt::ControlModifier);
    QCOMPARE(percent(view), 67);
    wheel(view, 60, Qt::ControlModifier);
    QCOMPARE(percent(view), 100);
    QCOMPARE(zoomed.size(), 4);
    QCOMPARE(zoomed.last().first().toInt(), 100);

    // Without Ctrl the wheel scrolls, as in any view.
    wheel(view, 120, Qt::NoModifier);
    QCOMPARE(percent(view), 100);
}

void TestPreviewView::zoomActionsAndTheirKeys()
{
    PreviewView view;
    view.setScene(&scene);
    QCOMPARE(view.zoomInAction()->objectName(), QStringLiteral("zoomInAction"));
    QVERIFY(view.zoomInAction()->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
    // Ctrl+= as well as the platform's ZoomIn key, which on many keyboard layouts needs Shift to
    // type the plus.
    QVERIFY(view.zoomInAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    QVERIFY(view.zoomOutAction()->shortcuts().contains(QKeySequence(QKeySequence::ZoomOut)));
    QCOMPARE(view.actualSizeAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QCOMPARE(view.fitAction()->text(), QStringLiteral("Fit"));
    // An action's shortcut only fires once the action is added to a widget, here the view itself.
    QVERIFY(view.actions().contains(view.zoomInAction()));

    // Two steps up from 100 % reach 300 %, one step down gives 200 %, and actual size returns to
    // 100 %.
    view.zoomInAction()->trigger();
    view.zoomInAction()->trigger();
    QCOMPARE(percent(view), 300);
    view.zoomOutAction()->trigger();
    QCOMPARE(percent(view), 200);
    view.actualSizeAction()->trigger();
    QCOMPARE(percent(view), 100);
}

void TestPreviewView::fitFitsWhatIsShown_data()
{
    // Each row holds the frame size, the frame count, whether only one frame is shown, and the
    // size Fit must make room for; strip frames stack downward, so 5 frames of 20 x 20 fill 20 x
    // 100.
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("singleFrame");
    QTest::addColumn<QSize>("fitted");

    // In a view of about 330 x 220, a 5 x 5 picture would need a factor over 40 and stops at 16,
    // while 20 x 2000 would need about 0.11 and stops at 0.25.
    QTest::newRow("wide still") << QSize(200, 40) << 1 << false << QSize(200, 40);
    QTest::newRow("tiny still, at most 1600 %") << QSize(5, 5) << 1 << false << QSize(5, 5);
    QTest::newRow("long strip, at least 25 %") << QSize(20, 20) << 100 << false << QSize(20, 2000);
    QTest::newRow("strip") << QSize(20, 20) << 5 << false << QSize(20, 100);
    QTest::newRow("one frame of it") << QSize(20, 20) << 5 << true << QSize(20, 20);
}

void TestPreviewView::fitFitsWhatIsShown()
{
    QFETCH(QSize, frame);
    QFETCH(int, frames);
    QFETCH(bool, singleFrame);
    QFETCH(QSize, fitted);
    PreviewView view;
    view.setScene(&scene);
    view.resize(330, 220);
    const QImage image = Fixtures::strip(frames, frame, 0, false);
    view.showPicture(record(QStringLiteral("strip"), image, QString::number(frames)),
                     QPixmap::fromImage(image), false);
    // With singleFrame true only frame 1 is shown, and Fit works on its 20 x 20 alone.
    view.showFrame(1, singleFrame);

    view.fitAction()->trigger();

    // maximumViewportSize is the viewport's size without scroll bars; the expected factor is the
    // smaller of the two ratios, clamped to 0.25 to 16.
    const QSize room = view.maximumViewportSize();
    const qreal expected = qBound(
            0.25,
            qMin(qreal(room.width()) / fitted.width(), qreal(room.height()) / fitted.height()),
            16.0);
    QCOMPARE(view.zoom(), expected);
    const QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    // Above the lower limit the whole fitted area is in sight; at 25 % a long strip cannot fit,
    // and only its centre must be in sight.
    if (expected > 0.25)
        QVERIFY(shown.contains(QRectF(QPointF(0, 0), fitted)));
    else
        QVERIFY(shown.contains(QRectF(QPointF(0, 0), fitted).center()));
}

void TestPreviewView::nearestNeighbourScaling()
{
    // Four picture pixels in two colours: any smoothing would mix black and white where they meet.
    QImage checkerboard(2, 2, QImage::Format_ARGB32);
    checkerboard.setPixelColor(0, 0, Qt::black);
    checkerboard.setPixelColor(1, 0, Qt::white);
    checkerboard.setPixelColor(0, 1, Qt::white);
    checkerboard.setPixelColor(1, 1, Qt::black);
    PreviewView view;
    view.setScene(&scene);
    view.resize(100, 100);
    view.showPicture(record(QStringLiteral("checkerboard"), checkerboard),
                     QPixmap::fromImage(checkerboard), true);
    // Three steps up, from 100 to 200 to 300 to 400 %, make each picture pixel a 4 x 4 square on
    // screen.
    view.zoomIn();
    view.zoomIn();
    view.zoomIn();
    QCOMPARE(percent(view), 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage shown = view.viewport()->grab().toImage();
    // The scene origin in viewport coordinates, where the picture's top-left pixel starts.
    const QPoint origin = view.mapFromScene(QPointF(0, 0));
    // Every screen pixel of the 8 x 8 square is its picture pixel's colour: no blending at all.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QColor expected = checkerboard.pixelColor(x / 4, y / 4);
            QCOMPARE(shown.pixelColor(origin + QPoint(x, y)), expected);
        }
    }
}

void TestPreviewView::partOfALongStripIsPaintedExactly()
{
    // Longer than the 32,767 pixels that the painter copies in one go; every pixel its own colour.
    QImage strip(4, 40000, QImage::Format_ARGB32);
    // Red is the row's low byte, green its next byte and blue 60 per column, so no two pixels of
    // the strip share a colour; row 30001 gives red 49 and green 117.
    auto colourOf = [](int x, int y) {
        return QColor(y % 256, (y / 256) % 256, x * 60);
    };
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x)
            strip.setPixelColor(x, y, colourOf(x, y));
    }
    PreviewView view;
    view.setScene(&scene);
    view.resize(120, 120);
    view.showPicture(record(QStringLiteral("strip"), strip), QPixmap::fromImage(strip), false);
    // At 400 % the 120 x 120 viewport shows about 30 rows of the strip's 4 columns around row
    // 30001.
    view.setZoom(4);
    view.centerOn(2, 30001);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage shown = view.viewport()->grab().toImage();
    // Maps viewport pixels back to scene points, undoing both the zoom and the scrolling.
    const QTransform toScene = view.viewportTransform().inverted();
    int checked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPointF at = toScene.map(QPointF(x + 0.5, y + 0.5));
            // Screen pixels well inside one picture pixel, away from rounding at its edges.
            const QPointF within(at.x() - qFloor(at.x()), at.y() - qFloor(at.y()));
            // At 400 % a picture pixel covers 4 x 4 screen pixels; when they line up, the centres
            // of the middle two in each direction fall between 0.25 and 0.75 and are checked.
            if (at.x() < 0 || at.x() >= strip.width() || within.x() < 0.25 || within.x() > 0.75
                || within.y() < 0.25 || within.y() > 0.75)
                continue;
            QCOMPARE(shown.pixelColor(x, y), colourOf(qFloor(at.x()), qFloor(at.y())));
            ++checked;
        }
    }
    // Makes sure enough pixels were checked, so the loop cannot pass on a view that shows none of
    // the strip.
    QVERIFY(checked > 100);
}

void TestPreviewView::sceneItemsDoNotGrowWithFrames()
{
    PreviewView view;
    view.setScene(&scene);
    QList<int> items;
    // The same showPicture call for 2 frames and for 20000; equal item counts show the scene does
    // not gain an item per frame.
    for (const int frames : { 2, 20000 }) {
        const QImage strip = Fixtures::strip(frames, QSize(1, 1), 0, false);
        const QString name = QStringLiteral("strip%1").arg(frames);
        view.showPicture(record(name, strip, QString::number(frames)), QPixmap::fromImage(strip),
                         true, true);
        items << scene.items().size();
    }
    QCOMPARE(items.last(), items.first());
}

void TestPreviewView::frameLinesInSightArePainted()
{
    // A thousand black frames of 4 x 4 side by side, looked at far from the first.
    const int frames = 1000;
    // 1000 frames of 4 x 4 side by side make a picture 4000 wide.
    QImage strip(4 * frames, 4, QImage::Format_ARGB32);
    strip.fill(Qt::black);
    PreviewView view;
    view.setScene(&scene);
    view.resize(200, 120);
    QSharedPointer<ImageMetadata> wide =
            record(QStringLiteral("strip"), strip, QString::number(frames));
    // The record says frames run horizontally, so frame edges lie at every fourth column.
    wide->setHorizontalAnimation(QStringLiteral("yes"));
    view.showPicture(wide, QPixmap::fromImage(strip), true);
    view.setZoom(4);
    // Column 3602 lies in frame 900 counting from 0; at 400 % the 200-pixel-wide view covers about
    // 50 picture columns.
    view.centerOn(3602, 2);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage shown = view.viewport()->grab().toImage();
    const QRectF inSight = view.mapToScene(view.viewport()->rect()).boundingRect();
    // The viewport row of picture row 2, the middle of the 4-high strip.
    const int row = view.mapFromScene(QPointF(0, 2)).y();
    auto columnHas = [&](int x, const QColor &colour) {
        return x >= 0 && x < shown.width() && shown.pixelColor(x, row) == colour;
    };
    int boundaries = 0;
    // Frame edges from at least one frame right of the view's left side to more than one frame
    // before its right side; a left side of 3577 gives 3584 as the first.
    for (int at = qCeil(inSight.left() / 4 + 1) * 4; at < inSight.right() - 4; at += 4) {
        const int x = view.mapFromScene(QPointF(at, 2)).x();
        // The line lies on the frames' edge; the middle of each frame keeps its pixels.
        QVERIFY2(columnHas(x - 1, QColor(0, 200, 255)) || columnHas(x, QColor(0, 200, 255)),
                 qPrintable(QString::number(at)));
        QVERIFY(columnHas(view.mapFromScene(QPointF(at + 2, 2)).x(), Qt::black));
        ++boundaries;
    }
    // With about 50 columns in sight, at least eight edges must have been checked.
    QVERIFY(boundaries >= 8);
}

SKINMARK_TEST_MAIN(TestPreviewView)
#include "tst_previewview.moc"
