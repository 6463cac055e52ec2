/*
 * Drives the stretch preview of the main window: with stretch mode on, the selected picture is
 * drawn nine-sliced to a chosen size, its fixed edges unscaled and the rest scaled. writePanel
 * writes a 30 x 20 picture whose nine regions each have their own colour, so every drawn pixel
 * shows which source region it came from. A text file beside it marks which directions may resize.
 * Each test loads a fresh temporary folder into a window, reaches the table, view, button, spins
 * and label through Stretch, and reads results by rendering the scene from its origin at one unit
 * per pixel. Mode, sizes and handles are followed across selection changes, cell edits, failing
 * margins, drags and an animated strip.
 */
#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include "app/settingskeys.h"
#include "app/skinmarktexteditor.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Table column indices that Stretch::edit uses to change one value of a row.
enum Column {
    NameColumn = 0,
    VerticalResizableColumn = 4,
    HorizontalResizableColumn = 5,
    FixedLeftColumn = 8
};

// The panel picture: 30 x 20, margins left 4, top 3, right 6, bottom 5, each of its nine regions
// in a colour of its own.
const QSize panelSize(30, 20);
// Boundaries across the panel: 0 to 4 is the left margin, 4 to 24 the middle, 24 to 30 the right
// margin.
const int panelColumns[] = { 0, 4, 24, 30 };
// Boundaries down the panel: 3 rows at the top, 12 in the middle, 5 at the bottom.
const int panelRows[] = { 0, 3, 15, 20 };

QColor regionColour(int row, int column)
{
    // Red steps with the column and green with the row, so the nine colours differ: region (0, 0)
    // is (40, 40, 200), region (2, 2) is (200, 200, 200).
    return QColor(40 + 80 * column, 40 + 80 * row, 200);
}

// The text names 0 frames, no horizontal animation, top 3 and bottom 5 to match the picture; the
// resizable values and the left and right edges come from the caller, defaulting to the picture's
// own margins of 4 and 6.
void writePanel(const QString &folder, const QString &name, const QString &vertical,
                const QString &horizontal, const QString &left = QStringLiteral("4"),
                const QString &right = QStringLiteral("6"))
{
    QImage image(panelSize, QImage::Format_ARGB32);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Regions span half-open between boundaries, while QPoint corners of a QRect are
            // inclusive, hence the -1.
            const QRect region(QPoint(panelColumns[column], panelRows[row]),
                               QPoint(panelColumns[column + 1] - 1, panelRows[row + 1] - 1));
            for (int y = region.top(); y <= region.bottom(); ++y) {
                for (int x = region.left(); x <= region.right(); ++x)
                    image.setPixelColor(x, y, regionColour(row, column));
            }
        }
    }
    QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    Fixtures::writeFile(folder, name + QStringLiteral(".txt"),
                        Fixtures::textFile(QStringLiteral("no"), QStringLiteral("0"),
                                           QStringLiteral("no"), vertical, horizontal,
                                           QStringLiteral("3"), QStringLiteral("5"), left, right));
}

// The preview and the stretch controls of one main window, found by their object names.
struct Stretch
{
    // A pointer stays null when no child of that name and type exists; complete() reports whether
    // all were found.
    explicit Stretch(SkinmarkTextEditor &window)
        : window(&window)
        , table(window.findChild<QTableWidget *>(QStringLiteral("itemsTable")))
        , view(window.findChild<QGraphicsView *>(QStringLiteral("imageView")))
        , button(window.findChild<QToolButton *>(QStringLiteral("stretchButton")))
        , width(window.findChild<QSpinBox *>(QStringLiteral("stretchWidthSpin")))
        , height(window.findChild<QSpinBox *>(QStringLiteral("stretchHeightSpin")))
        , label(window.findChild<QLabel *>(QStringLiteral("stretchLabel")))
    { }

    bool complete() const { return table && view && button && width && height && label; }
    // Visibility relative to the window, so answers hold even when the window is never shown.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(window); }
    QGraphicsScene *scene() const { return view->scene(); }
    // Outside stretch mode the spins hold the picture's own size.
    QSize size() const { return QSize(width->value(), height->value()); }

    // Finds a row by the text of its name column; -1 when no row matches.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, NameColumn)->text() == name)
                return row;
        }
        return -1;
    }

    void select(const QString &name) const { table->selectRow(rowOf(name)); }
    void edit(const QString &name, int column, const QString &text) const
    {
        table->item(rowOf(name), column)->setText(text);
    }

    // What the scene shows from its origin, one scene unit per pixel.
    QImage rendered(const QSize &size) const
    {
        QImage image(size, QImage::Format_ARGB32);
        // Starts transparent, so areas the scene does not draw stay apart from drawn colours.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source and target rectangles are equal, so one scene unit maps to one image pixel.
        scene()->render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
        return image;
    }

    // The whole picture of the normal preview, when it is shown.
    QGraphicsPixmapItem *picture() const
    {
        // Stretch mode hides the plain picture, so a null result means the nine-slice drawing is
        // the one showing.
        for (QGraphicsItem *item : scene()->items()) {
            auto *pixmap = qgraphicsitem_cast<QGraphicsPixmapItem *>(item);
            if (pixmap && pixmap->isVisible())
                return pixmap;
        }
        return nullptr;
    }

    QString message() const
    {
        // Returns the first visible simple text item, where a failing margin check shows up; empty
        // when none is visible.
        for (QGraphicsItem *item : scene()->items()) {
            auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item);
            if (text && text->isVisible())
                return text->text();
        }
        return QString();
    }

    // The drag handle of one direction, told by its cursor.
    QGraphicsItem *handle(Qt::CursorShape shape) const
    {
        for (QGraphicsItem *item : scene()->items()) {
            // Hidden handles are skipped, so a direction that may not resize yields null.
            if (item->isVisible() && item->hasCursor() && item->cursor().shape() == shape)
                return item;
        }
        return nullptr;
    }

    SkinmarkTextEditor *window;
    QTableWidget *table;
    QGraphicsView *view;
    QToolButton *button;
    QSpinBox *width;
    QSpinBox *height;
    QLabel *label;
};

} // namespace

class TestStretch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyResizableDirections_data();
    void onlyResizableDirections();
    void drawsNineSlices();
    void leavingAndNewSelectionReturnToThePreview();
    void cellEditKeepsTheMode();
    void marginsThatCannotWorkShowTheCheck();
    void handlesDrag();
    void stripStretchesTheCurrentFrame();

private:
    ModalAnswerer answerer;
    // Held by pointer so init can make a new folder for each test and cleanup can remove it.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestStretch::init()
{
    TestEnvironment::clearSettings();
    // Guides would draw over the pixels these tests look at.
    TestEnvironment::seed(SettingsKeys::showFixedEdges, false);
    answerer.reset();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestStretch::cleanup()
{
    folder.reset();
    answerer.verifyFinished();
}

void TestStretch::onlyResizableDirections_data()
{
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("stretched");

    // Asked for: 70 x 50.
    QTest::newRow("both directions") << "yes"
                                     << "yes" << true << QSize(70, 50);
    QTest::newRow("vertical only") << "yes"
                                   << "no" << true << QSize(30, 50);
    QTest::newRow("horizontal only") << "no"
                                     << "yes" << true << QSize(70, 20);
    // "Yes please" counts as yes and "nope" as no, so only the height follows the request.
    QTest::newRow("read leniently") << "Yes please"
                                    << "nope" << true << QSize(30, 50);
    // With neither direction resizable the stretch button stays hidden.
    QTest::newRow("not resizable") << "no"
                                   << "no" << false << QSize();
    // Values that are neither yes nor no hide the button too.
    QTest::newRow("neither yes nor no") << "maybe"
                                        << "" << false << QSize();
}

void TestStretch::onlyResizableDirections()
{
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QFETCH(bool, shown);
    QFETCH(QSize, stretched);
    writePanel(folder->path(), QStringLiteral("panel"), vertical, horizontal);
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    QVERIFY(stretch.complete());

    stretch.select(QStringLiteral("panel"));
    QCOMPARE(stretch.shown(stretch.button), shown);
    if (!shown)
        return;
    // Selection starts in the plain preview, spins hidden and holding the picture's own size.
    QVERIFY(!stretch.button->isChecked());
    QVERIFY(!stretch.shown(stretch.width));
    QCOMPARE(stretch.size(), panelSize);

    stretch.button->click();
    QVERIFY(stretch.button->isChecked());
    QVERIFY(stretch.shown(stretch.width));
    // Only a direction that may change has an enabled spin: for vertical only, the width spin is
    // disabled and 30 stays 30.
    QCOMPARE(stretch.width->isEnabled(), stretched.width() != panelSize.width());
    QCOMPARE(stretch.height->isEnabled(), stretched.height() != panelSize.height());
    // A direction that may not change keeps its length whatever is asked of it.
    stretch.width->setValue(70);
    stretch.height->setValue(50);
    QCOMPARE(stretch.size(), stretched);
    QCOMPARE(stretch.label->text(),
             QStringLiteral("Stretched to %1 x %2").arg(stretched.width()).arg(stretched.height()));
    // A handle exists only for a resizable direction; the horizontal-cursor handle changes the
    // width, the vertical one the height.
    QCOMPARE(stretch.handle(Qt::SizeHorCursor) != nullptr, stretched.width() != panelSize.width());
    QCOMPARE(stretch.handle(Qt::SizeVerCursor) != nullptr,
             stretched.height() != panelSize.height());
    // The bottom-right pixel of the stretched size must come from the bottom-right region, so the
    // corner follows the new size.
    QCOMPARE(stretch.rendered(stretched).pixelColor(stretched.width() - 1, stretched.height() - 1),
             regionColour(2, 2));
}

void TestStretch::drawsNineSlices()
{
    writePanel(folder->path(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    stretch.select(QStringLiteral("panel"));
    stretch.button->click();
    stretch.width->setValue(60);
    stretch.height->setValue(40);

    // In stretch mode the plain picture is hidden.
    QVERIFY(!stretch.picture());
    QCOMPARE(stretch.label->text(), QStringLiteral("Stretched to 60 x 40"));
    // The margins keep their size; the middle takes what the stretch adds.
    const int columns[] = { 0, 4, 54, 60 };
    // Left 4 and right 6 stay, leaving a middle of 50 columns from the source's 20; top 3 and
    // bottom 5 stay, leaving 32 middle rows from 12.
    const int rows[] = { 0, 3, 35, 40 };
    const QImage drawn = stretch.rendered(QSize(60, 40));
    // Every pixel of every region is checked, reporting the first position that differs.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int y = rows[row]; y < rows[row + 1]; ++y) {
                for (int x = columns[column]; x < columns[column + 1]; ++x) {
                    QVERIFY2(drawn.pixelColor(x, y) == regionColour(row, column),
                             qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
                }
            }
        }
    }
    // The scene rectangle starts at the origin and covers at least the stretched size, so the view
    // can show all of it.
    QCOMPARE(stretch.view->sceneRect().topLeft(), QPointF(0, 0));
    QVERIFY(stretch.view->sceneRect().width() >= 60);
    QVERIFY(stretch.view->sceneRect().height() >= 40);
}

void TestStretch::leavingAndNewSelectionReturnToThePreview()
{
    writePanel(folder->path(), QStringLiteral("a"), QStringLiteral("yes"), QStringLiteral("yes"));
    writePanel(folder->path(), QStringLiteral("b"), QStringLiteral("no"), QStringLiteral("yes"));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);

    stretch.select(QStringLiteral("a"));
    stretch.button->click();
    stretch.width->setValue(45);
    QVERIFY(!stretch.picture());
    // Clicking again leaves stretch mode: the plain picture is back at 30 x 20 and the scene fits
    // it exactly.
    stretch.button->click();
    QVERIFY(stretch.picture());
    QCOMPARE(stretch.picture()->pixmap().size(), panelSize);
    QCOMPARE(stretch.view->sceneRect(), QRectF(QPointF(0, 0), panelSize));

    // Turning stretch on again for the same selection brings back the width of 45 set before.
    stretch.button->click();
    QCOMPARE(stretch.size(), QSize(45, 20));
    stretch.height->setValue(33);
    // Picking another picture turns stretch mode off and resets the spins to its size.
    stretch.select(QStringLiteral("b"));
    QVERIFY(!stretch.button->isChecked());
    QCOMPARE(stretch.size(), panelSize);
    QVERIFY(stretch.picture());
    QCOMPARE(stretch.view->sceneRect(), QRectF(QPointF(0, 0), panelSize));

    // Returning to "a" does not restore its earlier 45 x 33; the spins start again from the
    // picture size.
    stretch.select(QStringLiteral("a"));
    QVERIFY(!stretch.button->isChecked());
    QCOMPARE(stretch.size(), panelSize);
}

void TestStretch::cellEditKeepsTheMode()
{
    writePanel(folder->path(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    stretch.select(QStringLiteral("panel"));
    stretch.button->click();
    stretch.width->setValue(60);
    stretch.height->setValue(40);

    // A wider left margin shows at once, at the same size.
    stretch.edit(QStringLiteral("panel"), FixedLeftColumn, QStringLiteral("10"));
    QVERIFY(stretch.button->isChecked());
    QCOMPARE(stretch.size(), QSize(60, 40));
    const QImage drawn = stretch.rendered(QSize(60, 40));
    // With a fixed left of 10 the left slice is source columns 0 to 9, drawn unscaled: x 3 still
    // lies in the picture's left band, x 9 in its middle band, and y 20 falls in the middle rows 3
    // to 35.
    QCOMPARE(drawn.pixelColor(9, 20), regionColour(1, 1));
    QCOMPARE(drawn.pixelColor(3, 20), regionColour(1, 0));

    // A direction that may no longer change goes back to its own length.
    stretch.edit(QStringLiteral("panel"), VerticalResizableColumn, QStringLiteral("no"));
    QVERIFY(stretch.button->isChecked());
    // The mode stays on; the height returns to 20 and its spin is disabled.
    QCOMPARE(stretch.size(), QSize(60, 20));
    QVERIFY(!stretch.height->isEnabled());

    // Once neither direction may resize, the button is hidden and the plain picture shows again.
    stretch.edit(QStringLiteral("panel"), HorizontalResizableColumn, QStringLiteral("no"));
    QVERIFY(!stretch.shown(stretch.button));
    QVERIFY(stretch.picture());
}

void TestStretch::marginsThatCannotWorkShowTheCheck()
{
    writePanel(folder->path(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"), QStringLiteral("20"), QStringLiteral("10"));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    stretch.select(QStringLiteral("panel"));
    // The margin check shows only in stretch mode, not in the plain preview.
    QCOMPARE(stretch.message(), QString());

    stretch.button->click();
    stretch.width->setValue(60);

    // 20 + 10 = 30 equals the frame width, so the drawing gives way to this message over a light
    // grey fill reaching the stretched corner.
    QCOMPARE(stretch.message(),
             QStringLiteral("Fixed Left + Fixed Right = 30 reaches the frame width of 30 pixels."));
    QVERIFY(!stretch.picture());
    const QImage drawn = stretch.rendered(QSize(60, 20));
    QCOMPARE(drawn.pixelColor(59, 19), QColor(Qt::lightGray));

    // Margins that work again bring the drawing back.
    stretch.edit(QStringLiteral("panel"), FixedLeftColumn, QStringLiteral("4"));
    // 4 + 10 = 14 leaves a middle, so the message goes and the corner region is drawn again.
    QCOMPARE(stretch.message(), QString());
    QCOMPARE(stretch.rendered(QSize(60, 20)).pixelColor(59, 19), regionColour(2, 2));
}

void TestStretch::handlesDrag()
{
    writePanel(folder->path(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    SkinmarkTextEditor window;
    // Shown and exposed so mouse events reach a viewport with real geometry.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    stretch.select(QStringLiteral("panel"));
    stretch.button->click();

    QWidget *viewport = stretch.view->viewport();
    auto drag = [&](Qt::CursorShape shape, const QPoint &by) {
        QGraphicsItem *handle = stretch.handle(shape);
        QVERIFY(handle);
        // Inside the handle, which lies beside the edge.
        const QPoint at = stretch.view->mapFromScene(handle->scenePos()) + QPoint(5, 5);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // QTest moves the mouse without its button held.
        for (const QPoint &to : { at + by / 2, at + by }) {
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at + by);
    };

    // Only the x part counts for the horizontal handle: 30 + 25 = 55, and the height stays 20.
    drag(Qt::SizeHorCursor, QPoint(25, 7));
    QCOMPARE(stretch.size(), QSize(55, 20));
    QCOMPARE(stretch.label->text(), QStringLiteral("Stretched to 55 x 20"));
    // Only the y part counts for the vertical handle: 20 + 16 = 36, and the width stays 55; pixel
    // deltas equal size deltas at one scene unit per pixel.
    drag(Qt::SizeVerCursor, QPoint(-3, 16));
    QCOMPARE(stretch.size(), QSize(55, 36));
    QCOMPARE(stretch.rendered(QSize(55, 36)).pixelColor(54, 35), regionColour(2, 2));

    // Not below the margins: the middle can vanish, the corners cannot.
    drag(Qt::SizeHorCursor, QPoint(-200, 0));
    // The width stops at left 4 + right 6 = 10.
    QCOMPARE(stretch.size(), QSize(10, 36));
}

void TestStretch::stripStretchesTheCurrentFrame()
{
    // Two stacked frames of 20 x 10, dark then light; only the width may change.
    QImage strip(20, 20, QImage::Format_ARGB32);
    strip.fill(Qt::darkBlue);
    for (int y = 10; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            strip.setPixelColor(x, y, Qt::yellow);
    }
    QVERIFY(strip.save(QDir(folder->path()).filePath(QStringLiteral("strip.png"))));
    // Two frames stacked vertically, only the width resizable, with fixed left and right edges of
    // 2.
    Fixtures::writeFile(
            folder->path(), QStringLiteral("strip.txt"),
            Fixtures::textFile(QStringLiteral("no"), QStringLiteral("2"), QStringLiteral("no"),
                               QStringLiteral("no"), QStringLiteral("yes"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2")));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const Stretch stretch(window);
    auto *slider = window.findChild<QSlider *>(QStringLiteral("frameSlider"));
    QVERIFY(slider);
    stretch.select(QStringLiteral("strip"));

    // The size shown is one frame, 20 x 10, not the whole strip.
    QCOMPARE(stretch.size(), QSize(20, 10));
    stretch.button->click();
    stretch.width->setValue(50);
    // x 25 lies in the stretched middle, drawn from the first, dark frame.
    QCOMPARE(stretch.rendered(QSize(50, 10)).pixelColor(25, 5), QColor(Qt::darkBlue));
    // Moving the slider to 2 brings the lower, yellow frame into the stretch while the stretched
    // size stays.
    slider->setValue(2);
    QCOMPARE(stretch.rendered(QSize(50, 10)).pixelColor(25, 5), QColor(Qt::yellow));
    QCOMPARE(stretch.size(), QSize(50, 10));
}

SKINMARK_TEST_MAIN(TestStretch)
#include "tst_stretch.moc"
