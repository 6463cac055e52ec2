/*
 * Runs the main window on a screen scaled to 200 %, forced through QT_SCALE_FACTOR, which main
 * sets before the application object exists. One test checks the window's device pixel ratio and
 * that it fits the screen in logical points. The other loads one 40 x 30 PNG and checks that the
 * preview draws each image pixel on exactly one device pixel, which means scaling it by half in
 * logical points.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "qtchoices.h"
#include "skinmarktexteditor.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QTableWidget>
#include <QTemporaryDir>

// The program on a screen scaled to 200 %, as its main() sets it up.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void windowIsScaled();
    void previewShowsOneImagePixelPerDevicePixel();
};

void TestHighDpi::windowIsScaled()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Before Qt 6 these two attributes are off by default, so QtChoices::apply must have set them
    // before the application was made.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
#endif
    SkinmarkTextEditor window;
    window.show();
    // The ratio of 2 comes from QT_SCALE_FACTOR set in main.
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    // The screen is 800 x 600 points; the window fits it in points, not in device pixels.
    QVERIFY(window.frameGeometry().width() <= 800);
    QVERIFY(window.frameGeometry().height() <= 600);
}

void TestHighDpi::previewShowsOneImagePixelPerDevicePixel()
{
    QTemporaryDir folder;
    Fixtures::writePng(folder.path(), QStringLiteral("knob.png"), 40, 30);
    SkinmarkTextEditor window;
    window.show();
    window.loadDirectory(folder.path());
    // Selecting the row makes the preview show that image.
    window.findChild<QTableWidget *>(QStringLiteral("itemsTable"))->selectRow(0);

    auto *view = window.findChild<QGraphicsView *>(QStringLiteral("imageView"));
    QGraphicsPixmapItem *picture = nullptr;
    // Any pixmap item in the scene is taken; the check below needs at least one.
    for (QGraphicsItem *item : view->scene()->items()) {
        if (auto *pixmapItem = dynamic_cast<QGraphicsPixmapItem *>(item))
            picture = pixmapItem;
    }
    QVERIFY(picture);
    // A pixmap ratio of 1 makes one scene unit equal one image pixel.
    QCOMPARE(picture->pixmap().devicePixelRatioF(), 1.0);
    // At 100 %, 40 x 30 image pixels cover 40 x 30 device pixels, that is 20 x 15 points.
    QCOMPARE(view->transform(), QTransform::fromScale(0.5, 0.5));
    // 40 × 0.5 = 20 and 30 × 0.5 = 15 points from the image's top-left corner to its bottom-right.
    QCOMPARE(view->mapFromScene(picture->sceneBoundingRect().bottomRight())
                     - view->mapFromScene(picture->sceneBoundingRect().topLeft()),
             QPoint(20, 15));
}

int main(int argc, char *argv[])
{
    // Isolates the settings before anything reads them.
    TestEnvironment::isolate();
    // The variable must be set before QApplication is constructed, which is when Qt reads it.
    qputenv("QT_SCALE_FACTOR", "2");
    // Applied before QApplication, because the high-DPI attributes take effect only when set
    // before the application object exists.
    QtChoices::apply();
    QApplication app(argc, argv);
    TestHighDpi testObject;
    return QTest::qExec(&testObject, argc, argv);
}

#include "tst_highdpi.moc"
