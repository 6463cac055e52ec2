/*
 * Tests the preview's stretch mode, in which a panel picture is drawn nine-sliced at a size typed
 * into spin boxes or dragged with handles. writePanel writes a 30 x 20 picture of nine coloured
 * regions with its text record, whose fields say which directions may change and set the margins.
 * Session loads a folder into a SkinmarkTextEditor and finds its controls by object name. Each
 * test selects a row, toggles the stretch button, sets a size or edits table cells, then checks
 * the drawn scene, the controls' state, messages for margins that leave no room, handle drags at
 * two zooms and strips stretched on the frame shown.
 */
#include "support/fixtures.h"
#include "support/scenepicture.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"
#include "skinmarktexteditor.h"
#include "stretchedframe.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Indices of the table columns edited below; FixedRightColumn follows FixedLeftColumn as 9.
enum Column {
    VerticalResizableColumn = 4,
    HorizontalResizableColumn = 5,
    FixedLeftColumn = 8,
    FixedRightColumn
};

// The panel picture: 30 x 20, margins left 4, top 3, right 6, bottom 5, each of its nine regions
// in a colour of its own.
const QSize panelSize(30, 20);
// Tests compare drawings with nineRegions at these margins, so the record's default fields 3, 5, 4
// and 6 must describe the same.
const QMargins panelMargins(4, 3, 6, 5);

// vertical and horizontal go into the record's fourth and fifth fields, the resizable flags the
// tests vary; left and right default to the margins the picture is drawn with.
void writePanel(const QString &folder, const QString &name, const QString &vertical,
                const QString &horizontal, const QString &left = QStringLiteral("4"),
                const QString &right = QStringLiteral("6"))
{
    Fixtures::writeImage(folder, name + QStringLiteral(".png"),
                         Fixtures::nineRegions(panelSize, panelMargins));
    Fixtures::writeFile(folder, name + QStringLiteral(".txt"),
                        Fixtures::textFile(QStringLiteral("no"), QStringLiteral("0"),
                                           QStringLiteral("no"), vertical, horizontal,
                                           QStringLiteral("3"), QStringLiteral("5"), left, right));
}

// A main window on a folder, and its preview and stretch controls found by their object names.
struct Session
{
    // Controls that are not found stay null; complete() tells whether all of them were.
    explicit Session(const QString &folder)
    {
        window.loadDirectory(folder);
        table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
        view = window.findChild<QGraphicsView *>(QStringLiteral("imageView"));
        button = window.findChild<QToolButton *>(QStringLiteral("stretchButton"));
        width = window.findChild<QSpinBox *>(QStringLiteral("stretchWidthSpin"));
        height = window.findChild<QSpinBox *>(QStringLiteral("stretchHeightSpin"));
        label = window.findChild<QLabel *>(QStringLiteral("stretchLabel"));
    }

    bool complete() const { return table && view && button && width && height && label; }
    // Visibility as seen from the window, so the check works while the window itself is hidden, as
    // in most tests here.
    bool shown(const QWidget *widget) const { return widget->isVisibleTo(&window); }
    QGraphicsScene *scene() const { return view->scene(); }
    QSize size() const { return QSize(width->value(), height->value()); }
    void select(const QString &name) { TableRows::select(table, name); }
    void edit(const QString &name, int column, const QString &text)
    {
        TableRows::edit(table, name, column, text);
    }

    // Stretch mode on, at the size asked for, typed into the spin boxes.
    void stretchTo(const QSize &size) const
    {
        // click toggles, so the button is only clicked while stretch mode is off.
        if (!button->isChecked())
            button->click();
        // A direction that may not change keeps its length whatever is typed, as
        // onlyResizableDirections checks.
        width->setValue(size.width());
        height->setValue(size.height());
    }

    QImage rendered(const QSize &size) const { return ScenePicture::rendered(scene(), size); }

    // The whole picture of the normal preview, when it is shown.
    QGraphicsPixmapItem *picture() const
    {
        for (QGraphicsItem *item : scene()->items()) {
            auto *pixmap = qgraphicsitem_cast<QGraphicsPixmapItem *>(item);
            if (pixmap && pixmap->isVisible())
                return pixmap;
        }
        // None is visible while stretch mode is on, as drawsNineSlices checks.
        return nullptr;
    }

    QString message() const
    {
        for (QGraphicsItem *item : scene()->items()) {
            auto *text = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item);
            if (text && text->isVisible())
                return text->text();
        }
        // Empty when no text item is visible, as with margins that work.
        return QString();
    }

    // The drag handle of one direction, told by its cursor.
    QGraphicsItem *handle(Qt::CursorShape shape) const
    {
        // The width handle carries SizeHorCursor and the height handle SizeVerCursor; a direction
        // that may not change has no handle.
        for (QGraphicsItem *item : scene()->items()) {
            if (item->isVisible() && item->hasCursor() && item->cursor().shape() == shape)
                return item;
        }
        return nullptr;
    }

    // Owns the controls the pointers below point at; they are looked up once, in the constructor.
    SkinmarkTextEditor window;
    QTableWidget *table = nullptr;
    QGraphicsView *view = nullptr;
    QToolButton *button = nullptr;
    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    QLabel *label = nullptr;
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
    void stretchingKeepsNoCopy();
    void leavingAndNewSelectionReturnToThePreview();
    void cellEditKeepsTheMode();
    void marginsThatCannotWorkShowTheCheck();
    void handlesDrag();
    void stripStretchesTheCurrentFrame();

private:
    WindowFixture fixture;
};

void TestStretch::init()
{
    fixture.init();
    // Guides would draw over the pixels these tests look at.
    TestEnvironment::seed(SettingsKeys::showFixedEdges, false);
}

void TestStretch::cleanup()
{
    fixture.cleanup();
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
    // "Yes please" reads as yes and "nope" as no, so only the height may change.
    QTest::newRow("read leniently") << "Yes please"
                                    << "nope" << true << QSize(30, 50);
    QTest::newRow("not resizable") << "no"
                                   << "no" << false << QSize();
    // Neither direction resizable, so no stretch button.
    QTest::newRow("neither yes nor no") << "maybe"
                                        << "" << false << QSize();
}

void TestStretch::onlyResizableDirections()
{
    QFETCH(QString, vertical);
    QFETCH(QString, horizontal);
    QFETCH(bool, shown);
    QFETCH(QSize, stretched);
    writePanel(fixture.folder(), QStringLiteral("panel"), vertical, horizontal);
    Session session(fixture.folder());
    QVERIFY(session.complete());

    session.select(QStringLiteral("panel"));
    // The button shows only when some direction may change.
    QCOMPARE(session.shown(session.button), shown);
    if (!shown)
        return;
    QVERIFY(!session.button->isChecked());
    QVERIFY(!session.shown(session.width));
    // With stretch mode off, the spin boxes hold the picture's own 30 x 20.
    QCOMPARE(session.size(), panelSize);

    session.button->click();
    QVERIFY(session.button->isChecked());
    QVERIFY(session.shown(session.width));
    // Each spin box is enabled only for a direction that may change.
    QCOMPARE(session.width->isEnabled(), stretched.width() != panelSize.width());
    QCOMPARE(session.height->isEnabled(), stretched.height() != panelSize.height());
    // A direction that may not change keeps its length whatever is asked of it.
    session.stretchTo(QSize(70, 50));
    QCOMPARE(session.size(), stretched);
    QCOMPARE(session.label->text(),
             QStringLiteral("Stretched to %1 x %2").arg(stretched.width()).arg(stretched.height()));
    // Only a direction that changes gets a handle.
    QCOMPARE(session.handle(Qt::SizeHorCursor) != nullptr, stretched.width() != panelSize.width());
    QCOMPARE(session.handle(Qt::SizeVerCursor) != nullptr,
             stretched.height() != panelSize.height());
    // The bottom-right pixel at the stretched size has the picture's bottom-right corner colour,
    // so that corner moved out to the new edge.
    QCOMPARE(session.rendered(stretched).pixelColor(stretched.width() - 1, stretched.height() - 1),
             Fixtures::regionColour(2, 2));
}

void TestStretch::drawsNineSlices()
{
    writePanel(fixture.folder(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    Session session(fixture.folder());
    session.select(QStringLiteral("panel"));
    session.stretchTo(QSize(60, 40));

    // No plain picture is shown while stretched.
    QVERIFY(!session.picture());
    QCOMPARE(session.label->text(), QStringLiteral("Stretched to 60 x 40"));
    // The margins keep their size; the middle takes what the stretch adds.
    QCOMPARE(session.rendered(QSize(60, 40)), Fixtures::nineRegions(QSize(60, 40), panelMargins));
    // The scene starts at the origin and is at least as large as the stretched drawing.
    QCOMPARE(session.view->sceneRect().topLeft(), QPointF(0, 0));
    QVERIFY(session.view->sceneRect().width() >= 60);
    QVERIFY(session.view->sceneRect().height() >= 40);
}

void TestStretch::stretchingKeepsNoCopy()
{
    writePanel(fixture.folder(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    Session session(fixture.folder());
    session.select(QStringLiteral("panel"));
    // cacheKey tells pixmaps that share data apart from copies; it is taken before stretching.
    const qint64 decoded = session.picture()->pixmap().cacheKey();
    session.stretchTo(QSize(4096, 4096));
    QCOMPARE(session.size(), QSize(4096, 4096));

    // Drawn at the largest size from the decoded picture itself, scaled while painting.
    int stretched = 0;
    for (QGraphicsItem *item : session.scene()->items()) {
        if (const auto *frame = dynamic_cast<StretchedFrame *>(item)) {
            // The same key: the frame holds the decoded pixmap, not a 4096 x 4096 copy.
            QCOMPARE(frame->picture().cacheKey(), decoded);
            ++stretched;
        }
        if (const auto *pixmap = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
            QCOMPARE(pixmap->pixmap().cacheKey(), decoded);
    }
    // Exactly one StretchedFrame item is in the scene.
    QCOMPARE(stretched, 1);
}

void TestStretch::leavingAndNewSelectionReturnToThePreview()
{
    writePanel(fixture.folder(), QStringLiteral("a"), QStringLiteral("yes"), QStringLiteral("yes"));
    // "a" may change both ways, "b" only in width.
    writePanel(fixture.folder(), QStringLiteral("b"), QStringLiteral("no"), QStringLiteral("yes"));
    Session session(fixture.folder());

    session.select(QStringLiteral("a"));
    session.stretchTo(QSize(45, 20));
    QVERIFY(!session.picture());
    // Turning stretch mode off brings back the plain picture at its own size, with a scene that
    // just fits it.
    session.button->click();
    QVERIFY(session.picture());
    QCOMPARE(session.picture()->pixmap().size(), panelSize);
    QCOMPARE(session.view->sceneRect(), QRectF(QPointF(0, 0), panelSize));
    QCOMPARE(session.rendered(panelSize), Fixtures::nineRegions(panelSize, panelMargins));

    // Back on, the size is still there; another row starts again.
    session.button->click();
    // The size set before is kept while the row stays selected.
    QCOMPARE(session.size(), QSize(45, 20));
    session.height->setValue(33);
    // Selecting another row turns stretch mode off and resets the spin boxes to that picture's
    // size.
    session.select(QStringLiteral("b"));
    QVERIFY(!session.button->isChecked());
    QCOMPARE(session.size(), panelSize);
    QVERIFY(session.picture());
    QCOMPARE(session.view->sceneRect(), QRectF(QPointF(0, 0), panelSize));

    // The earlier size of "a" is not kept either.
    session.select(QStringLiteral("a"));
    QVERIFY(!session.button->isChecked());
    QCOMPARE(session.size(), panelSize);
}

void TestStretch::cellEditKeepsTheMode()
{
    writePanel(fixture.folder(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    Session session(fixture.folder());
    session.select(QStringLiteral("panel"));
    session.stretchTo(QSize(60, 40));

    // A wider left margin shows at once, at the same size.
    session.edit(QStringLiteral("panel"), FixedLeftColumn, QStringLiteral("10"));
    QVERIFY(session.button->isChecked());
    QCOMPARE(session.size(), QSize(60, 40));
    const QImage drawn = session.rendered(QSize(60, 40));
    // The picture's own left region is 4 wide; with 10 fixed, columns 0 to 9 copy picture columns
    // 0 to 9 one to one, so column 9 shows the middle colour and column 3 the left one.
    QCOMPARE(drawn.pixelColor(9, 20), Fixtures::regionColour(1, 1));
    QCOMPARE(drawn.pixelColor(3, 20), Fixtures::regionColour(1, 0));

    // A direction that may no longer change goes back to its own length.
    session.edit(QStringLiteral("panel"), VerticalResizableColumn, QStringLiteral("no"));
    QVERIFY(session.button->isChecked());
    // The height goes back to the picture's 20 while the width stays 60.
    QCOMPARE(session.size(), QSize(60, 20));
    QVERIFY(!session.height->isEnabled());

    // With neither direction resizable, the button goes away and the plain picture returns.
    session.edit(QStringLiteral("panel"), HorizontalResizableColumn, QStringLiteral("no"));
    QVERIFY(!session.shown(session.button));
    QVERIFY(session.picture());
}

void TestStretch::marginsThatCannotWorkShowTheCheck()
{
    writePanel(fixture.folder(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"), QStringLiteral("20"), QStringLiteral("10"));
    Session session(fixture.folder());
    session.select(QStringLiteral("panel"));
    // No message before stretch mode is on.
    QCOMPARE(session.message(), QString());

    session.stretchTo(QSize(60, 20));

    // 20 + 10 = 30 leaves no middle in a frame 30 wide.
    QCOMPARE(session.message(),
             QStringLiteral("Fixed Left + Fixed Right = 30 reaches the frame width of 30 pixels."));
    QVERIFY(!session.picture());
    // Light grey background shows at the far corner instead of a drawing, and no width handle is
    // offered.
    QCOMPARE(session.rendered(QSize(60, 20)).pixelColor(59, 19), QColor(Qt::lightGray));
    QVERIFY(!session.handle(Qt::SizeHorCursor));

    // The largest number a cell takes, beside another margin: told, never added up in an int.
    session.edit(QStringLiteral("panel"), FixedLeftColumn, QStringLiteral("2147483647"));
    session.edit(QStringLiteral("panel"), FixedRightColumn, QStringLiteral("1"));
    // 2147483647 + 1 = 2147483648 is one more than an int holds, and the message shows the true
    // sum.
    QCOMPARE(session.message(),
             QStringLiteral("Fixed Left + Fixed Right = 2147483648 exceeds the frame width of 30 "
                            "pixels."));
    QVERIFY(!session.picture());

    // Margins that work again bring the drawing back.
    session.edit(QStringLiteral("panel"), FixedRightColumn, QStringLiteral("10"));
    session.edit(QStringLiteral("panel"), FixedLeftColumn, QStringLiteral("4"));
    QCOMPARE(session.message(), QString());
    // The corner colour returns where the grey was.
    QCOMPARE(session.rendered(QSize(60, 20)).pixelColor(59, 19), Fixtures::regionColour(2, 2));
}

void TestStretch::handlesDrag()
{
    writePanel(fixture.folder(), QStringLiteral("panel"), QStringLiteral("yes"),
               QStringLiteral("yes"));
    Session session(fixture.folder());
    // Shown and exposed, so the mouse events below reach a laid-out viewport.
    session.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&session.window));
    session.select(QStringLiteral("panel"));
    // Stretch mode on, at the picture's own 30 x 20.
    session.button->click();

    QWidget *viewport = session.view->viewport();
    // Presses inside a handle, moves half way and then all the way with the left button held, and
    // releases.
    auto drag = [&](Qt::CursorShape shape, const QPoint &by) {
        QGraphicsItem *handle = session.handle(shape);
        QVERIFY(handle);
        // Inside the handle, which lies beside the edge.
        const QPoint at = session.view->mapFromScene(handle->scenePos()) + QPoint(5, 5);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        // QTest moves the mouse without its button held.
        for (const QPoint &to : { at + by / 2, at + by }) {
            QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at + by);
    };

    // Only the horizontal part of the move counts for the width handle: 30 + 25 = 55, and the
    // height stays 20.
    drag(Qt::SizeHorCursor, QPoint(25, 7));
    QCOMPARE(session.size(), QSize(55, 20));
    QCOMPARE(session.label->text(), QStringLiteral("Stretched to 55 x 20"));
    // 20 + 16 = 36; the sideways -3 is ignored.
    drag(Qt::SizeVerCursor, QPoint(-3, 16));
    QCOMPARE(session.size(), QSize(55, 36));
    QCOMPARE(session.rendered(QSize(55, 36)), Fixtures::nineRegions(QSize(55, 36), panelMargins));

    // Not below the margins: the middle can vanish, the corners cannot.
    drag(Qt::SizeHorCursor, QPoint(-200, 0));
    QCOMPARE(session.size(), QSize(10, 36));

    // At 200 % a handle moved by 40 screen pixels asks for 20 picture pixels.
    session.view->setTransform(QTransform::fromScale(2, 2));
    drag(Qt::SizeHorCursor, QPoint(40, 0));
    // 10 + 40 / 2 = 30.
    QCOMPARE(session.size(), QSize(30, 36));
}

void TestStretch::stripStretchesTheCurrentFrame()
{
    // Two stacked frames of 20 x 10; only the width may change.
    Fixtures::writeImage(fixture.folder(), QStringLiteral("strip.png"),
                         Fixtures::strip(2, QSize(20, 10), 0, false));
    // Only the horizontal flag is yes, and the last two fields give left and right margins of 2.
    Fixtures::writeFile(
            fixture.folder(), QStringLiteral("strip.txt"),
            Fixtures::textFile(QStringLiteral("no"), QStringLiteral("2"), QStringLiteral("no"),
                               QStringLiteral("no"), QStringLiteral("yes"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2")));
    Session session(fixture.folder());
    auto *player = session.window.findChild<QWidget *>(QStringLiteral("framePlayer"));
    auto *slider = session.window.findChild<QSlider *>(QStringLiteral("frameSlider"));
    auto *play = session.window.findChild<QToolButton *>(QStringLiteral("framePlayButton"));
    QVERIFY(player && slider && play);
    session.select(QStringLiteral("strip"));
    // The stretch size starts at one frame, 20 x 10, not at the whole 20 x 20 strip.
    QCOMPARE(session.size(), QSize(20, 10));
    // Frame 2 is shown, and playback started, before stretch mode goes on.
    slider->setValue(2);
    play->click();

    // The frame shown is the one stretched; the player steps aside, and stops.
    session.stretchTo(QSize(50, 10));
    // Column 25 lies in the stretched middle, which carries frame 2's colour.
    QCOMPARE(session.rendered(QSize(50, 10)).pixelColor(25, 5), Fixtures::frameColour(2));
    QVERIFY(!session.shown(player));
    QVERIFY(!play->isChecked());
    // An edit keeps the frame and the player aside.
    session.edit(QStringLiteral("strip"), FixedLeftColumn, QStringLiteral("3"));
    QCOMPARE(session.rendered(QSize(50, 10)).pixelColor(25, 5), Fixtures::frameColour(2));
    QVERIFY(!session.shown(player));

    // Off again: the player comes back still on frame 2, and the plain picture returns.
    session.button->click();
    QVERIFY(session.shown(player));
    QCOMPARE(slider->value(), 2);
    QVERIFY(session.picture());
}

SKINMARK_TEST_MAIN(TestStretch)
#include "tst_stretch.moc"
