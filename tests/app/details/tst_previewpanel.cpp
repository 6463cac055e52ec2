/*
 * Qt Test suite for the details panel's preview inside the main window: the frame player's
 * visibility, slider, label, play timer and frame rate, keys, the one-frame mode, zoom buttons,
 * and the dashed fixed-edge guides. Player looks up the window's widgets by object name once and
 * offers selecting and editing rows by image name, firing the play timer directly, counting frame
 * outlines and grabbing the viewport. Each test writes strips or resizable images with their text
 * files, opens the folder through the fixture, and checks the scene rect, outlines, drawn lines or
 * pixels after each step.
 */
#include "support/fixtures.h"
#include "support/scenelines.h"
#include "support/scenepicture.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "frameplayer.h"
#include "imagemetadata.h"
#include "previewview.h"
#include "settingskeys.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

// The preview of the details panel as the window wires it: the table's selection and edits, the
// frame player, the zoom buttons and the options it draws with.

namespace {

// Table columns by index: the image name, the frame count and the direction.
enum Column { NameColumn = 0, AnimationsColumn = 2, HorizontalColumn = 3 };

// The player and the preview of one main window, found by their object names.
struct Player
{
    // The timer is looked up as a child of the player, and only if the player was found, so a
    // missing player leaves it null instead of crashing.
    explicit Player(SkinmarkTextEditor &window)
        : window(window)
        , table(window.findChild<QTableWidget *>(QStringLiteral("itemsTable")))
        , view(window.findChild<PreviewView *>(QStringLiteral("imageView")))
        , player(window.findChild<FramePlayer *>(QStringLiteral("framePlayer")))
        , play(window.findChild<QToolButton *>(QStringLiteral("framePlayButton")))
        , slider(window.findChild<QSlider *>(QStringLiteral("frameSlider")))
        , label(window.findChild<QLabel *>(QStringLiteral("frameLabel")))
        , single(window.findChild<QToolButton *>(QStringLiteral("singleFrameButton")))
        , rate(window.findChild<QComboBox *>(QStringLiteral("frameRateCombo")))
        , timer(player ? player->findChild<QTimer *>() : nullptr)
    { }

    // Tests check this before using any pointer, since any failed lookup leaves its member null.
    bool complete() const
    {
        return table && view && player && play && slider && label && single && rate && timer;
    }

    // Visible relative to the window, so it works while the window itself is never shown.
    bool shown() const { return player->isVisibleTo(&window); }
    int frame() const { return slider->value(); }

    // Returns -1 when no row has that name.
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

    // One tick of the play timer, as its interval runs out.
    void tick() const { QMetaObject::invokeMethod(timer, "timeout"); }

    // The outlines drawn around exactly this rectangle.
    int outlines(const QRect &rect) const
    {
        // Only visible rectangles with a pen count, so filled items and hidden outlines are left
        // out, and the rect must match exactly in scene coordinates.
        int count = 0;
        for (QGraphicsItem *item : view->scene()->items()) {
            const auto *shape = qgraphicsitem_cast<QGraphicsRectItem *>(item);
            if (shape && shape->isVisible() && shape->pen().style() != Qt::NoPen
                && shape->rect() == QRectF(rect))
                ++count;
        }
        return count;
    }

    // What the viewport actually paints, after zoom and scrolling.
    QImage viewed() const { return view->viewport()->grab().toImage(); }

    SkinmarkTextEditor &window;
    QTableWidget *table;
    PreviewView *view;
    FramePlayer *player;
    QToolButton *play;
    QSlider *slider;
    QLabel *label;
    QToolButton *single;
    QComboBox *rate;
    QTimer *timer;
};

// A text file for an opaque, non-resizable image with no fixed edges; only the frame count and
// direction vary.
QByteArray properties(const QString &animations, const QString &horizontal)
{
    return Fixtures::textFile(QStringLiteral("no"), animations, horizontal, QStringLiteral("no"),
                              QStringLiteral("no"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"));
}

// Scans every pixel for an exact colour match; an image without that colour costs a full pass.
bool contains(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

QLineF across(qreal y, qreal left, qreal right)
{
    return QLineF(left, y, right, y);
}

QLineF along(qreal x, qreal top, qreal bottom)
{
    return QLineF(x, top, x, bottom);
}

// A resizable image with its text file: Fixed Top 3, Bottom 5, Left 4, Right 6.
void writeResizable(const QString &folder, const QString &name, const QSize &size,
                    const QString &animations = QStringLiteral("0"))
{
    Fixtures::writePng(folder, name + QStringLiteral(".png"), size.width(), size.height());
    Fixtures::writeFile(folder, name + QStringLiteral(".txt"),
                        Fixtures::textFile(QStringLiteral("no"), animations, QStringLiteral("no"),
                                           QStringLiteral("yes"), QStringLiteral("yes"),
                                           QStringLiteral("3"), QStringLiteral("5"),
                                           QStringLiteral("4"), QStringLiteral("6")));
}

void selectRow(SkinmarkTextEditor &window, int row)
{
    window.findChild<QTableWidget *>(QStringLiteral("itemsTable"))->selectRow(row);
}

QGraphicsView *previewOf(SkinmarkTextEditor &window)
{
    return window.findChild<QGraphicsView *>(QStringLiteral("imageView"));
}

QAction *optionOf(SkinmarkTextEditor &window)
{
    return window.findChild<QAction *>(QStringLiteral("fixedEdgesAction"));
}

} // namespace

// Each test opens its own window on a folder it writes first; the fixture is reset between tests.
class TestPreviewPanel : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void hiddenUnlessAnimated_data();
    void hiddenUnlessAnimated();
    void sliderFollowsEdits();
    void playAdvancesOnTheTimerAndLoops();
    void frameRateIsChosenAndKept();
    void keysStepAndPlay();
    void anotherRowStopsAndStartsAtFrameOne();
    void wholeStripMarksTheFrameAndScrollsToIt();
    void unusedPixelsAreMarked();
    void oneFrameShowsExactlyThatFrame_data();
    void oneFrameShowsExactlyThatFrame();
    void oneFrameIsKept();
    void zoomShownAndResetOnANewSelection();
    void fixedEdgesOptionOnAtFirstStartAndStored();
    void previewDrawsDashedGuides();
    void fixedEdgesOptionTakesEffectAtTheNextFill();
    void stretchKeepsTheMarginsTrueSize();

private:
    // Writes a strip of frames of the given size, with remainder extra pixels after the last
    // frame, and a text file naming its frame count and direction.
    void writeStrip(const QString &name, int frames, const QSize &frame, int remainder,
                    bool horizontal);

    WindowFixture fixture;
};

void TestPreviewPanel::writeStrip(const QString &name, int frames, const QSize &frame,
                                  int remainder, bool horizontal)
{
    Fixtures::writeImage(fixture.folder(), name + QStringLiteral(".png"),
                         Fixtures::strip(frames, frame, remainder, horizontal));
    Fixtures::writeFile(fixture.folder(), name + QStringLiteral(".txt"),
                        properties(QString::number(frames),
                                   horizontal ? QStringLiteral("yes") : QStringLiteral("no")));
}

// Which frame counts and directions make a strip is the player's own suite's; this is what the
// window shows of it.
void TestPreviewPanel::hiddenUnlessAnimated_data()
{
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("decodable");
    QTest::addColumn<bool>("shown");

    QTest::newRow("ten frames") << "10"
                                << "no" << true << true;
    QTest::newRow("one frame") << "1"
                               << "no" << true << false;
    QTest::newRow("undecodable image") << "10"
                                       << "no" << false << false;
}

void TestPreviewPanel::hiddenUnlessAnimated()
{
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(bool, decodable);
    QFETCH(bool, shown);
    // An undecodable PNG keeps its valid text file, so only the image decides.
    if (decodable)
        Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    else
        Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.png"), "not a picture\n");
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        properties(animations, horizontal));
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    QVERIFY(player.complete());
    // A load selects its first row; without a selection there is nothing to play.
    fixture.table()->clearSelection();
    QVERIFY(!player.shown());

    player.select(QStringLiteral("knob"));

    QCOMPARE(player.shown(), shown);
    // The preview shows the whole picture whatever One Frame says when there are no frames.
    player.player->setSingleFrame(true);
    QCOMPARE(player.view->sceneRect(),
             shown ? QRectF(0, 0, 40, 40) : player.view->scene()->sceneRect());

    player.table->clearSelection();
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
}

// The slider runs 1 to the frame count, and edits of the row shown rework the frames while playing
// goes on.
void TestPreviewPanel::sliderFollowsEdits()
{
    writeStrip(QStringLiteral("knob"), 10, QSize(40, 40), 0, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    player.select(QStringLiteral("knob"));
    QCOMPARE(player.slider->minimum(), 1);
    QCOMPARE(player.slider->maximum(), 10);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 10"));
    player.slider->setValue(7);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 7 of 10"));
    player.play->click();
    QVERIFY(player.player->isPlaying());

    // Fewer frames: the frame shown is kept within them, and an edit does not stop playing.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("4"));
    // 400 rows over 4 frames makes each 100 high, so frame 4 sits at y 300; the frame 7 shown
    // earlier was held to 4.
    QCOMPARE(player.slider->maximum(), 4);
    QCOMPARE(player.frame(), 4);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 4 of 4"));
    QVERIFY(player.player->isPlaying());
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 40, 400));
    QCOMPARE(player.outlines(QRect(0, 300, 40, 100)), 1);

    // 20 frames make each 20 high; the frame shown stays 4, now at y 60.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("20"));
    QCOMPARE(player.slider->maximum(), 20);
    QCOMPARE(player.frame(), 4);
    QCOMPARE(player.outlines(QRect(0, 60, 40, 20)), 1);

    // Side by side, the same frame count cuts the width.
    player.edit(QStringLiteral("knob"), HorizontalColumn, QStringLiteral("yes"));
    QVERIFY(player.shown());
    // The 40-pixel width over 20 frames gives frames 2 wide, so frame 4 starts at x 6 and spans
    // the full 400 height.
    QCOMPARE(player.outlines(QRect(6, 0, 2, 400)), 1);

    // One frame turns the strip into a still image, which hides the player and stops playing.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("1"));
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
}

void TestPreviewPanel::playAdvancesOnTheTimerAndLoops()
{
    writeStrip(QStringLiteral("knob"), 3, QSize(20, 20), 0, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    player.select(QStringLiteral("knob"));
    QVERIFY(!player.timer->isActive());

    player.play->click();
    QVERIFY(player.timer->isActive());
    QVERIFY(player.play->isChecked());
    // The default of 30 fps gives an integer interval of 1000 / 30, 33 ms.
    QCOMPARE(player.timer->interval(), 1000 / 30);
    QCOMPARE(player.frame(), 1);

    QList<int> frames;
    // Three frames advance 2, 3, then wrap to 1 and go on to 2.
    for (int tick = 0; tick < 4; ++tick) {
        player.tick();
        frames << player.frame();
    }
    QCOMPARE(frames, QList<int>({ 2, 3, 1, 2 }));
    QCOMPARE(player.label->text(), QStringLiteral("Frame 2 of 3"));
    // Frame 2 of 20-pixel frames is outlined at y 20.
    QCOMPARE(player.outlines(QRect(0, 20, 20, 20)), 1);

    player.play->click();
    QVERIFY(!player.timer->isActive());
    QVERIFY(!player.play->isChecked());
}

void TestPreviewPanel::frameRateIsChosenAndKept()
{
    writeStrip(QStringLiteral("knob"), 3, QSize(20, 20), 0, false);
    {
        SkinmarkTextEditor &window = fixture.openFolder();
        const Player player(window);
        QCOMPARE(player.rate->count(), 4);
        QCOMPARE(player.rate->currentText(), QStringLiteral("30 fps"));
        // The default is used but not stored until a rate is picked.
        QVERIFY(!TestEnvironment::isStored(SettingsKeys::frameRate));

        // setCurrentIndex does not emit activated, so the test emits it as a user's choice would;
        // index 3 of the four rates is 60 fps.
        player.rate->setCurrentIndex(3);
        emit player.rate->activated(3);
        QCOMPARE(player.rate->currentText(), QStringLiteral("60 fps"));
        QCOMPARE(player.timer->interval(), 1000 / 60);
        QCOMPARE(TestEnvironment::stored(SettingsKeys::frameRate).toInt(), 60);
    }
    {
        SkinmarkTextEditor &window = fixture.openFolder();
        const Player player(window);
        QCOMPARE(player.rate->currentText(), QStringLiteral("60 fps"));
        QCOMPARE(player.timer->interval(), 1000 / 60);
    }
    // A rate the player does not offer falls back to the default.
    TestEnvironment::seed(SettingsKeys::frameRate, 7);
    SkinmarkTextEditor &window = fixture.openFolder();
    QCOMPARE(Player(window).rate->currentText(), QStringLiteral("30 fps"));
}

void TestPreviewPanel::keysStepAndPlay()
{
    writeStrip(QStringLiteral("knob"), 5, QSize(20, 20), 0, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    player.select(QStringLiteral("knob"));

    // Keys sent to the view step the player: Right twice from frame 1 reaches 3, End goes to 5,
    // Home back to 1.
    QTest::keyClick(player.view, Qt::Key_Right);
    QTest::keyClick(player.view, Qt::Key_Right);
    QCOMPARE(player.frame(), 3);
    QTest::keyClick(player.view, Qt::Key_Left);
    QCOMPARE(player.frame(), 2);
    QTest::keyClick(player.view, Qt::Key_End);
    QCOMPARE(player.frame(), 5);
    QTest::keyClick(player.view, Qt::Key_Home);
    QCOMPARE(player.frame(), 1);

    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(player.player->isPlaying());
    // Space toggles playing from the slider as from the view.
    QTest::keyClick(player.slider, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
    QTest::keyClick(player.slider, Qt::Key_Space);
    QVERIFY(player.player->isPlaying());
    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());

    // On the slider, End and Left still move the frame: End to 5, Left to 4.
    QTest::keyClick(player.slider, Qt::Key_End);
    QCOMPARE(player.frame(), 5);
    QTest::keyClick(player.slider, Qt::Key_Left);
    QCOMPARE(player.frame(), 4);

    // A picture without frames leaves the keys to the view.
    Fixtures::writePng(fixture.folder(), QStringLiteral("still.png"), 20, 20);
    window.loadDirectory(fixture.folder());
    player.select(QStringLiteral("still"));
    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
}

void TestPreviewPanel::anotherRowStopsAndStartsAtFrameOne()
{
    writeStrip(QStringLiteral("a"), 5, QSize(20, 20), 0, false);
    // b is a horizontal strip of 8 frames; selecting it stops a's playing and starts at its first
    // frame.
    writeStrip(QStringLiteral("b"), 8, QSize(20, 20), 0, true);
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    player.select(QStringLiteral("a"));
    player.slider->setValue(4);
    player.play->click();
    QVERIFY(player.player->isPlaying());

    player.select(QStringLiteral("b"));

    QVERIFY(!player.player->isPlaying());
    QVERIFY(!player.play->isChecked());
    QCOMPARE(player.frame(), 1);
    QCOMPARE(player.slider->maximum(), 8);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 8"));
    // Frame 1 of a horizontal strip is outlined at the top-left 20 x 20.
    QCOMPARE(player.outlines(QRect(0, 0, 20, 20)), 1);

    // Going back to a after moving b to frame 3 starts again at frame 1, not at a's earlier frame
    // 4.
    player.slider->setValue(3);
    player.select(QStringLiteral("a"));
    QCOMPARE(player.frame(), 1);
}

void TestPreviewPanel::wholeStripMarksTheFrameAndScrollsToIt()
{
    writeStrip(QStringLiteral("knob"), 20, QSize(40, 40), 0, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    // Shown and exposed so the viewport has a real size and scrolling can be measured.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Player player(window);
    player.select(QStringLiteral("knob"));
    // The scene area the viewport currently covers.
    auto shownRect = [&player] {
        return player.view->mapToScene(player.view->viewport()->rect()).boundingRect();
    };
    QVERIFY(shownRect().contains(QRectF(0, 0, 40, 40)));
    QVERIFY(!shownRect().intersects(QRectF(0, 760, 40, 40)));

    // 20 frames of 40 x 40 make a strip 800 high; frame 20 at y 760 is outlined and scrolled into
    // view, leaving frame 1 out of sight.
    player.slider->setValue(20);

    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 40, 800));
    QCOMPARE(player.outlines(QRect(0, 760, 40, 40)), 1);
    QVERIFY(shownRect().contains(QRectF(0, 760, 40, 40)));
    QVERIFY(!shownRect().intersects(QRectF(0, 0, 40, 40)));
}

void TestPreviewPanel::unusedPixelsAreMarked()
{
    // 4 frames of 20 x 20 plus 3 rows of remainder: a picture 83 high.
    writeStrip(QStringLiteral("knob"), 4, QSize(20, 20), 3, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    player.select(QStringLiteral("knob"));

    const QImage drawn = ScenePicture::rendered(player.view->scene(), QSize(20, 83));

    // The middle of each frame keeps its colour; no pixel of the remainder does.
    for (int frame = 1; frame <= 4; ++frame)
        QCOMPARE(drawn.pixelColor(10, frame * 20 - 10), Fixtures::frameColour(frame));
    // Rows 80 to 82 are the remainder; each of their pixels must be drawn over in the scene, so
    // none keeps the colour written there.
    for (int y = 80; y < 83; ++y) {
        for (int x = 0; x < 20; ++x)
            QVERIFY2(drawn.pixelColor(x, y) != Fixtures::unusedColour(),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }
}

void TestPreviewPanel::oneFrameShowsExactlyThatFrame_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRect>("expected");

    // Five frames of 30 x 20: vertically the last sits at y 80, side by side at x 120.
    QTest::newRow("vertical, first") << false << 1 << QRect(0, 0, 30, 20);
    QTest::newRow("vertical, last") << false << 5 << QRect(0, 80, 30, 20);
    QTest::newRow("horizontal, first") << true << 1 << QRect(0, 0, 30, 20);
    QTest::newRow("horizontal, last") << true << 5 << QRect(120, 0, 30, 20);
}

void TestPreviewPanel::oneFrameShowsExactlyThatFrame()
{
    QFETCH(bool, horizontal);
    QFETCH(int, frame);
    QFETCH(QRect, expected);
    // A remainder of 3 pixels, so the last frame ends before the picture does.
    writeStrip(QStringLiteral("strip"), 5, QSize(30, 20), 3, horizontal);
    SkinmarkTextEditor &window = fixture.openFolder();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Player player(window);
    player.select(QStringLiteral("strip"));
    player.slider->setValue(frame);

    player.single->click();

    QVERIFY(player.player->isSingleFrame());
    QCOMPARE(player.view->sceneRect(), QRectF(expected));
    // In one-frame mode the frame is shown alone, with no outline around it.
    QCOMPARE(player.outlines(expected), 0);
    const QImage shown = player.viewed();
    const QPoint centre = player.view->mapFromScene(QRectF(expected).center());
    QCOMPARE(shown.pixelColor(centre), Fixtures::frameColour(frame));
    // Exactly the frame's pixels: every one of them, and none of its neighbours or the remainder.
    const QPoint topLeft = player.view->mapFromScene(expected.topLeft());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            QCOMPARE(shown.pixelColor(topLeft + QPoint(x, y)), Fixtures::frameColour(frame));
    }
    QVERIFY(!contains(shown, Fixtures::frameColour(frame - 1)));
    QVERIFY(!contains(shown, Fixtures::frameColour(frame + 1)));
    QVERIFY(!contains(shown, Fixtures::unusedColour()));

    player.single->click();
    QCOMPARE(player.view->sceneRect(), player.view->scene()->sceneRect());
    // Back to the whole strip, a neighbouring frame shows again: frame 2 when the first was shown,
    // else the one before.
    QVERIFY(contains(player.viewed(), Fixtures::frameColour(frame == 1 ? 2 : frame - 1)));
}

// The one-frame choice is stored on click, and the next window starts with it; a selected strip
// then shows one 20 x 20 frame, and turning it off shows all 5, 20 x 100.
void TestPreviewPanel::oneFrameIsKept()
{
    writeStrip(QStringLiteral("knob"), 5, QSize(20, 20), 0, false);
    {
        SkinmarkTextEditor &window = fixture.openFolder();
        const Player player(window);
        QVERIFY(!player.single->isChecked());
        player.single->click();
        QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), true);
    }
    SkinmarkTextEditor &window = fixture.openFolder();
    const Player player(window);
    QVERIFY(player.single->isChecked());
    player.select(QStringLiteral("knob"));
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 20, 20));
    player.single->click();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), false);
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 20, 100));
}

void TestPreviewPanel::zoomShownAndResetOnANewSelection()
{
    // Two strips of 4 frames of 10 x 10, so a and b are rows 0 and 1.
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") })
        writeStrip(name, 4, QSize(10, 10), 0, false);
    SkinmarkTextEditor &window = fixture.openFolder();
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    auto *view = window.findChild<PreviewView *>(QStringLiteral("imageView"));
    auto *label = window.findChild<QLabel *>(QStringLiteral("zoomLabel"));
    auto *zoomIn = window.findChild<QToolButton *>(QStringLiteral("zoomInButton"));
    auto *fit = window.findChild<QToolButton *>(QStringLiteral("fitButton"));
    QVERIFY(table && view && label && zoomIn && fit);
    // The buttons carry the view's own actions, so clicking them is the same as triggering those
    // actions.
    QCOMPARE(zoomIn->defaultAction(), view->zoomInAction());
    QCOMPARE(fit->defaultAction(), view->fitAction());
    QCOMPARE(label->text(), QStringLiteral("100 %"));
    table->selectRow(0);

    // Two zoom-ins from 100 % reach 300 %, a transform scaling 3 in both directions.
    zoomIn->click();
    zoomIn->click();
    QCOMPARE(label->text(), QStringLiteral("300 %"));
    QCOMPARE(view->transform(), QTransform::fromScale(3, 3));

    // An edit of the row shown keeps the zoom; another row starts at 100 %.
    table->item(0, 2)->setText(QStringLiteral("2"));
    QCOMPARE(label->text(), QStringLiteral("300 %"));
    table->selectRow(1);
    QCOMPARE(label->text(), QStringLiteral("100 %"));
    QCOMPARE(view->transform(), QTransform());

    // Still images zoom too.
    table->item(1, 2)->setText(QStringLiteral("1"));
    view->zoomOutAction()->trigger();
    QCOMPARE(label->text(), QStringLiteral("67 %"));
}

// Show Fixed Edges is checked in a first window, sits in the Options menu and is not stored until
// toggled; the next window starts from the stored value.
void TestPreviewPanel::fixedEdgesOptionOnAtFirstStartAndStored()
{
    {
        SkinmarkTextEditor &window = fixture.openWindow();
        QAction *option = optionOf(window);
        QVERIFY(option);
        // The menu's mnemonic aside.
        QCOMPARE(option->text().remove(QLatin1Char('&')), QStringLiteral("Show Fixed Edges"));
        QVERIFY(option->isCheckable());
        QVERIFY(option->isChecked());
        auto *options = window.findChild<QMenu *>(QStringLiteral("menuOptions"));
        QVERIFY(options && options->actions().contains(option));
        QVERIFY(!TestEnvironment::isStored(SettingsKeys::showFixedEdges));

        option->trigger();
        QVERIFY(!option->isChecked());
        QCOMPARE(TestEnvironment::stored(SettingsKeys::showFixedEdges).toBool(), false);
    }
    SkinmarkTextEditor &window = fixture.openWindow();
    QVERIFY(!optionOf(window)->isChecked());
    optionOf(window)->trigger();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::showFixedEdges).toBool(), true);
}

void TestPreviewPanel::previewDrawsDashedGuides()
{
    // Two stacked frames of 30 x 20, and a frame line between them.
    writeResizable(fixture.folder(), QStringLiteral("strip"), QSize(30, 40), QStringLiteral("2"));
    SkinmarkTextEditor &window = fixture.openFolder();
    selectRow(window, 0);
    const QGraphicsView *view = previewOf(window);

    QCOMPARE(SceneLines::drawn(view->scene(), Qt::DashLine),
             (QVector<QLineF>{ across(3, 0, 30), across(15, 0, 30), across(23, 0, 30),
                               across(35, 0, 30), along(4, 0, 20), along(4, 20, 40),
                               along(24, 0, 20), along(24, 20, 40) }));
    const QList<QPen> guidePens = SceneLines::pens(view->scene(), Qt::DashLine);
    const QList<QPen> framePens = SceneLines::pens(view->scene(), Qt::SolidLine);
    // A single solid frame line between the two frames, so its one pen is the colour the guides
    // must differ from.
    QCOMPARE(framePens.size(), 1);
    for (const QPen &pen : guidePens) {
        // One pixel at any zoom.
        QVERIFY(pen.isCosmetic());
        QCOMPARE(pen.widthF(), 0.0);
        QVERIFY(pen.color() != framePens.first().color());
    }
}

// A one-frame image gets four guides. Toggling the option leaves what is drawn until the next
// selection refills the preview, whichever way it is toggled.
void TestPreviewPanel::fixedEdgesOptionTakesEffectAtTheNextFill()
{
    writeResizable(fixture.folder(), QStringLiteral("a"), QSize(30, 20));
    writeResizable(fixture.folder(), QStringLiteral("b"), QSize(30, 20));
    SkinmarkTextEditor &window = fixture.openFolder();
    const QGraphicsView *view = previewOf(window);
    selectRow(window, 0);
    QCOMPARE(SceneLines::drawn(view->scene(), Qt::DashLine).size(), 4);

    optionOf(window)->trigger();
    QCOMPARE(SceneLines::drawn(view->scene(), Qt::DashLine).size(), 4);
    selectRow(window, 1);
    QVERIFY(SceneLines::drawn(view->scene(), Qt::DashLine).isEmpty());

    optionOf(window)->trigger();
    QVERIFY(SceneLines::drawn(view->scene(), Qt::DashLine).isEmpty());
    selectRow(window, 0);
    QCOMPARE(SceneLines::drawn(view->scene(), Qt::DashLine).size(), 4);
}

// Stretched to 90 x 50, the margins keep their sizes: top at 3 and bottom at 50 - 5 = 45, left at
// 4 and right at 90 - 6 = 84.
void TestPreviewPanel::stretchKeepsTheMarginsTrueSize()
{
    writeResizable(fixture.folder(), QStringLiteral("panel"), QSize(30, 20));
    SkinmarkTextEditor &window = fixture.openFolder();
    selectRow(window, 0);
    window.findChild<QToolButton *>(QStringLiteral("stretchButton"))->click();
    window.findChild<QSpinBox *>(QStringLiteral("stretchWidthSpin"))->setValue(90);
    window.findChild<QSpinBox *>(QStringLiteral("stretchHeightSpin"))->setValue(50);

    // The picture's own guides hide with the picture.
    QCOMPARE(SceneLines::drawn(previewOf(window)->scene(), Qt::DashLine),
             (QVector<QLineF>{ across(3, 0, 90), across(45, 0, 90), along(4, 0, 50),
                               along(84, 0, 50) }));
}

SKINMARK_TEST_MAIN(TestPreviewPanel)
#include "tst_previewpanel.moc"
