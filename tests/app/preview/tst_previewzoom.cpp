/*
 * Checks that the preview's zoom percentages count device pixels: at 100 %, 200 % and 300 % each
 * picture column shows as one, two and three device pixels at whatever scale factor the run has,
 * with no blended pixel between columns. A second test opens a folder in the whole window from
 * WindowFixture and checks that the zoom buttons stay put while the zoom label's text changes
 * length. init and cleanup hand over to the fixture, which provides both the folder and the
 * window.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "imagemetadata.h"
#include "previewview.h"

#include <QAction>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

// The preview's zoom counted in device pixels, at the scaling that QT_SCALE_FACTOR gives the run:
// ctest runs this suite at 1, 1.25 and 2.
class TestPreviewZoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void picturePixelsAreDevicePixels_data();
    void picturePixelsAreDevicePixels();
    void zoomButtonsKeepTheirPlaces();

private:
    PreviewView *view() const
    {
        return fixture.window()->findChild<PreviewView *>(QStringLiteral("imageView"));
    }

    WindowFixture fixture;
};

namespace {

// Three colours that stripeOf matches exactly, so a pixel blended from two of them matches none.
const QColor stripes[] = { QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255) };

// Columns one pixel wide in three colours: any smoothing or uneven spacing shows in them.
QImage striped(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, stripes[x % 3]);
    }
    return image;
}

int stripeOf(const QColor &colour)
{
    for (int index = 0; index < 3; ++index) {
        if (stripes[index] == colour)
            return index;
    }
    // -1 marks any other colour, such as background or a blend.
    return -1;
}

} // namespace

void TestPreviewZoom::init()
{
    fixture.init();
}

void TestPreviewZoom::cleanup()
{
    fixture.cleanup();
}

void TestPreviewZoom::picturePixelsAreDevicePixels_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<int>("devicePixelsPerPixel");
    QTest::newRow("100 %") << 0 << 1;
    QTest::newRow("200 %") << 1 << 2;
    QTest::newRow("300 %") << 2 << 3;
}

void TestPreviewZoom::picturePixelsAreDevicePixels()
{
    QFETCH(int, zoomSteps);
    QFETCH(int, devicePixelsPerPixel);
    // The expected device pixel ratio: the run's QT_SCALE_FACTOR, or 1 when it is unset.
    const qreal ratio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
            : 1.0;
    // The view alone: the window may not fit the screen at 200 %.
    const QString png =
            Fixtures::writeImage(fixture.folder(), QStringLiteral("stripes.png"), striped(60, 40));
    const auto record = QSharedPointer<ImageMetadata>::create(QFileInfo(png));
    QGraphicsScene scene;
    PreviewView view;
    view.setScene(&scene);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showPicture(record, QPixmap(png), false);
    // Confirms the run has that scaling before any device pixels are counted.
    QCOMPARE(view.devicePixelRatioF(), ratio);
    for (int step = 0; step < zoomSteps; ++step)
        view.zoomInAction()->trigger();
    // The zoom reads 100, 200 or 300 % at every scale factor, while the runs below must be 1, 2 or
    // 3 device pixels: the percentage counts device pixels, not logical ones.
    QCOMPARE(qRound(view.zoom() * 100), 100 * devicePixelsPerPixel);

    // grab gives a pixmap at the widget's device pixel ratio, so each pixel of this image is one
    // device pixel.
    const QImage shown = view.viewport()->grab().toImage();
    const int y = shown.height() / 2;
    // Skips the background on both sides, to the first and last pixels in a stripe colour.
    int first = 0;
    while (first < shown.width() && stripeOf(shown.pixelColor(first, y)) < 0)
        ++first;
    int last = shown.width() - 1;
    while (last > first && stripeOf(shown.pixelColor(last, y)) < 0)
        --last;
    // The runs of one colour along the middle row of the picture, in device pixels. Sharp pixels
    // leave no blend of two colours between them.
    QList<int> runs;
    QList<int> colours;
    for (int x = first; x <= last; ++x) {
        const int stripe = stripeOf(shown.pixelColor(x, y));
        QVERIFY2(stripe >= 0, qPrintable(QStringLiteral("a blended pixel at %1").arg(x)));
        // A pixel of the same stripe as the one before lengthens the current run; any other stripe
        // starts a new run.
        if (x > first && colours.last() == stripe) {
            ++runs.last();
        } else {
            runs.append(1);
            colours.append(stripe);
        }
    }
    // The whole picture is in sight: 60 columns, each as wide as the zoom says.
    QCOMPARE(runs.size(), 60);
    for (int index = 0; index < runs.size(); ++index) {
        QCOMPARE(colours.at(index), index % 3);
        // At scale 1.25 and 100 %, columns drawn in logical pixels would cover 1.25 device pixels
        // each and give runs of 1 and 2, which fails here.
        QCOMPARE(runs.at(index), devicePixelsPerPixel);
    }
}

void TestPreviewZoom::zoomButtonsKeepTheirPlaces()
{
    Fixtures::writeImage(fixture.folder(), QStringLiteral("stripes.png"), striped(60, 40));
    fixture.openFolder();
    fixture.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
    // Selecting the row shows its picture in the preview.
    fixture.table()->selectRow(0);
    auto *zoomOut = fixture.window()->findChild<QToolButton *>(QStringLiteral("zoomOutButton"));
    auto *zoomIn = fixture.window()->findChild<QToolButton *>(QStringLiteral("zoomInButton"));
    auto *label = fixture.window()->findChild<QLabel *>(QStringLiteral("zoomLabel"));
    // Places relative to the window, taken before any zoom change.
    const QPoint outAt = zoomOut->mapTo(fixture.window(), QPoint());
    const QPoint inAt = zoomIn->mapTo(fixture.window(), QPoint());
    QStringList texts;
    // From the shortest label text to the longest; a third reads 33 %.
    for (qreal zoom : { 0.25, 1.0 / 3, 1.0, 12.0, 16.0 }) {
        view()->setZoom(zoom);
        // Lets the label's new text and any layout change take effect before places are compared.
        QApplication::processEvents();
        texts << label->text();
        QCOMPARE(zoomOut->mapTo(fixture.window(), QPoint()), outAt);
        QCOMPARE(zoomIn->mapTo(fixture.window(), QPoint()), inAt);
        // The label is wide enough for its text, so a longer text does not need to push the
        // buttons aside.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }
    QCOMPARE(texts, QStringList({ "25 %", "33 %", "100 %", "1200 %", "1600 %" }));
}

SKINMARK_TEST_MAIN(TestPreviewZoom)
#include "tst_previewzoom.moc"
