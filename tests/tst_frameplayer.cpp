/*
 * Drives the frame player of the main window end to end: each test writes picture strips and their
 * text files into a fresh temporary folder, opens a window on it and reaches the player, slider,
 * label, buttons, rate box, preview and play timer by object name through Player. Selecting a row
 * with more than one frame shows the player. The slider, timer ticks and keys then move the frame,
 * and the preview either outlines that frame within the whole strip or, with One Frame checked,
 * shows only its pixels. A second window opened later reads the frame rate and One Frame back from
 * settings.
 */
#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/scenepicture.h"
#include "support/testenvironment.h"

#include "frameplayer.h"
#include "previewview.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QComboBox>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Table columns the tests use: the name finds a row, and animations and horizontal set the frame
// count and the layout.
enum Column { NameColumn = 0, AnimationsColumn = 2, HorizontalColumn = 3 };

// The player and the preview of one main window, found by their object names.
struct Player
{
    // Any lookup may come back null; the play timer is the first QTimer child of the player, so it
    // is only searched for when the player was found.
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

    // True only when every lookup found its widget.
    bool complete() const
    {
        return table && view && player && play && slider && label && single && rate && timer;
    }

    // Visibility relative to the window, so this works whether or not the window itself is shown.
    bool shown() const { return player->isVisibleTo(&window); }
    int frame() const { return slider->value(); }

    // Returns the first row whose name cell matches, or -1 when none does.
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
        int count = 0;
        for (QGraphicsItem *item : view->scene()->items()) {
            const auto *shape = qgraphicsitem_cast<QGraphicsRectItem *>(item);
            // Only visible rectangles drawn with a pen count, so a hidden or penless rectangle of
            // the same size gives 0.
            if (shape && shape->isVisible() && shape->pen().style() != Qt::NoPen
                && shape->rect() == QRectF(rect))
                ++count;
        }
        return count;
    }

    // What the viewport actually paints, after scaling and scrolling, as an image.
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

// Text-file content with only the frame count and the horizontal flag varied; the other fields
// stay at no and 0.
QByteArray properties(const QString &animations, const QString &horizontal)
{
    return Fixtures::textFile(QStringLiteral("no"), animations, horizontal, QStringLiteral("no"),
                              QStringLiteral("no"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"));
}

// Exact colour match over every pixel, used to prove that a colour is absent from what the view
// shows.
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

} // namespace

class TestFramePlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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

private:
    void writeStrip(const QString &name, int frames, const QSize &frame, int remainder,
                    bool horizontal);
    std::unique_ptr<SkinmarkTextEditor> openWindow();

    ModalAnswerer answerer;
    // Recreated in init, so each test starts with an empty folder.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestFramePlayer::init()
{
    // Settings are cleared so that a frame rate or One Frame stored by another test does not carry
    // over.
    TestEnvironment::clearSettings();
    answerer.reset();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFramePlayer::cleanup()
{
    // The folder is removed before the answerer checks its queue.
    folder.reset();
    answerer.verifyFinished();
}

void TestFramePlayer::writeStrip(const QString &name, int frames, const QSize &frame, int remainder,
                                 bool horizontal)
{
    // Fixtures::strip draws the frames plus remainder extra pixels, and the text file's frame
    // count and yes or no layout match it.
    Fixtures::writeImage(folder->path(), name + QStringLiteral(".png"),
                         Fixtures::strip(frames, frame, remainder, horizontal));
    Fixtures::writeFile(folder->path(), name + QStringLiteral(".txt"),
                        properties(QString::number(frames),
                                   horizontal ? QStringLiteral("yes") : QStringLiteral("no")));
}

std::unique_ptr<SkinmarkTextEditor> TestFramePlayer::openWindow()
{
    // The window is not shown here, and the unique_ptr ends it with the caller's scope, which the
    // settings tests use as a restart.
    auto window = std::make_unique<SkinmarkTextEditor>();
    window->loadDirectory(folder->path());
    return window;
}

void TestFramePlayer::hiddenUnlessAnimated_data()
{
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("decodable");
    QTest::addColumn<bool>("shown");

    // The player appears only for a decodable picture with a numeric frame count above 1 and a yes
    // or no layout.
    QTest::newRow("ten frames") << "10"
                                << "no" << true << true;
    QTest::newRow("one frame") << "1"
                               << "no" << true << false;
    QTest::newRow("zero frames") << "0"
                                 << "no" << true << false;
    QTest::newRow("not a number") << "ten"
                                  << "no" << true << false;
    QTest::newRow("direction neither yes nor no") << "10"
                                                  << "maybe" << true << false;
    QTest::newRow("undecodable image") << "10"
                                       << "no" << false << false;
}

void TestFramePlayer::hiddenUnlessAnimated()
{
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(bool, decodable);
    QFETCH(bool, shown);
    if (decodable)
        Fixtures::writePng(folder->path(), QStringLiteral("knob.png"), 40, 400);
    else
        Fixtures::writeFile(folder->path(), QStringLiteral("knob.png"), "not a picture\n");
    Fixtures::writeFile(folder->path(), QStringLiteral("knob.txt"),
                        properties(animations, horizontal));
    const auto window = openWindow();
    const Player player(*window);
    QVERIFY(player.complete());
    // Nothing is selected yet, so the player starts hidden.
    QVERIFY(!player.shown());

    player.select(QStringLiteral("knob"));

    QCOMPARE(player.shown(), shown);
    // The preview shows the whole picture whatever One Frame says when there are no frames.
    player.player->setSingleFrame(true);
    // With 10 frames in a 40 by 400 picture the single frame is 40 by 40; otherwise the view keeps
    // the scene's own rectangle.
    QCOMPARE(player.view->sceneRect(),
             shown ? QRectF(0, 0, 40, 40) : player.view->scene()->sceneRect());

    // Dropping the selection hides the player and leaves it stopped.
    player.table->clearSelection();
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
}

void TestFramePlayer::sliderFollowsEdits()
{
    writeStrip(QStringLiteral("knob"), 10, QSize(40, 40), 0, false);
    const auto window = openWindow();
    const Player player(*window);
    player.select(QStringLiteral("knob"));
    // Frames are numbered from 1, so 10 frames give a slider range of 1 to 10.
    QCOMPARE(player.slider->minimum(), 1);
    QCOMPARE(player.slider->maximum(), 10);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 10"));
    player.slider->setValue(7);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 7 of 10"));
    player.play->click();
    QVERIFY(player.player->isPlaying());

    // Fewer frames: the frame shown is kept within them, and an edit does not stop playing.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("4"));
    QCOMPARE(player.slider->maximum(), 4);
    // Frame 7 is clamped to the new maximum of 4; each frame is now 400 / 4 = 100 rows tall, so
    // frame 4 is outlined at y 300.
    QCOMPARE(player.frame(), 4);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 4 of 4"));
    QVERIFY(player.player->isPlaying());
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 40, 400));
    QCOMPARE(player.outlines(QRect(0, 300, 40, 100)), 1);

    // With 20 frames each is 400 / 20 = 20 tall, and frame 4 stays selected at y 3 * 20 = 60.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("20"));
    QCOMPARE(player.slider->maximum(), 20);
    QCOMPARE(player.frame(), 4);
    QCOMPARE(player.outlines(QRect(0, 60, 40, 20)), 1);

    // Side by side, the same frame count cuts the width.
    player.edit(QStringLiteral("knob"), HorizontalColumn, QStringLiteral("yes"));
    // Side by side, the 40-pixel width splits into 20 frames of 2, so frame 4 sits at x 6 and
    // spans all 400 rows.
    QVERIFY(player.shown());
    QCOMPARE(player.outlines(QRect(6, 0, 2, 400)), 1);

    // A single frame is not animated, so the player hides and playing stops.
    player.edit(QStringLiteral("knob"), AnimationsColumn, QStringLiteral("1"));
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
}

void TestFramePlayer::playAdvancesOnTheTimerAndLoops()
{
    writeStrip(QStringLiteral("knob"), 3, QSize(20, 20), 0, false);
    const auto window = openWindow();
    const Player player(*window);
    player.select(QStringLiteral("knob"));
    // Selecting a row alone does not start the timer.
    QVERIFY(!player.timer->isActive());

    player.play->click();
    QVERIFY(player.timer->isActive());
    QVERIFY(player.play->isChecked());
    // The default 30 fps gives an interval of 1000 / 30 = 33 ms after integer division.
    QCOMPARE(player.timer->interval(), 1000 / 30);
    QCOMPARE(player.frame(), 1);

    QList<int> frames;
    for (int tick = 0; tick < 4; ++tick) {
        // Each tick advances one frame and wraps from the last back to 1, so starting at 1 with
        // three frames gives 2, 3, 1, 2.
        player.tick();
        frames << player.frame();
    }
    QCOMPARE(frames, QList<int>({ 2, 3, 1, 2 }));
    QCOMPARE(player.label->text(), QStringLiteral("Frame 2 of 3"));
    // Frame 2 of the 20-pixel frames is outlined at y 20.
    QCOMPARE(player.outlines(QRect(0, 20, 20, 20)), 1);

    // A second click stops the timer and unchecks the button.
    player.play->click();
    QVERIFY(!player.timer->isActive());
    QVERIFY(!player.play->isChecked());
}

void TestFramePlayer::frameRateIsChosenAndKept()
{
    writeStrip(QStringLiteral("knob"), 3, QSize(20, 20), 0, false);
    {
        const auto window = openWindow();
        const Player player(*window);
        QCOMPARE(player.rate->count(), 4);
        QCOMPARE(player.rate->currentText(), QStringLiteral("30 fps"));
        // The default rate is not written until a rate is chosen.
        QVERIFY(!TestEnvironment::isStored(SettingsKeys::frameRate));

        player.rate->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to stand for a
        // user's choice; index 3 is 60 fps, giving 1000 / 60 = 16 ms.
        emit player.rate->activated(3);
        QCOMPARE(player.rate->currentText(), QStringLiteral("60 fps"));
        QCOMPARE(player.timer->interval(), 1000 / 60);
        QCOMPARE(TestEnvironment::stored(SettingsKeys::frameRate).toInt(), 60);
    }
    {
        // A second window reads the stored 60 fps back into both the box and the timer.
        const auto window = openWindow();
        const Player player(*window);
        QCOMPARE(player.rate->currentText(), QStringLiteral("60 fps"));
        QCOMPARE(player.timer->interval(), 1000 / 60);
    }
    // A rate the player does not offer falls back to the default.
    TestEnvironment::seed(SettingsKeys::frameRate, 7);
    const auto window = openWindow();
    QCOMPARE(Player(*window).rate->currentText(), QStringLiteral("30 fps"));
}

void TestFramePlayer::keysStepAndPlay()
{
    writeStrip(QStringLiteral("knob"), 5, QSize(20, 20), 0, false);
    const auto window = openWindow();
    const Player player(*window);
    player.select(QStringLiteral("knob"));

    // With the view focused, Right and Left step one frame, and End and Home jump to the last and
    // first frames.
    QTest::keyClick(player.view, Qt::Key_Right);
    QTest::keyClick(player.view, Qt::Key_Right);
    QCOMPARE(player.frame(), 3);
    QTest::keyClick(player.view, Qt::Key_Left);
    QCOMPARE(player.frame(), 2);
    QTest::keyClick(player.view, Qt::Key_End);
    QCOMPARE(player.frame(), 5);
    QTest::keyClick(player.view, Qt::Key_Home);
    QCOMPARE(player.frame(), 1);

    // Space toggles playing whether the view or the slider receives the key.
    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(player.player->isPlaying());
    QTest::keyClick(player.slider, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
    QTest::keyClick(player.slider, Qt::Key_Space);
    QVERIFY(player.player->isPlaying());
    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());

    // On the slider, End and Left also move the frame.
    QTest::keyClick(player.slider, Qt::Key_End);
    QCOMPARE(player.frame(), 5);
    QTest::keyClick(player.slider, Qt::Key_Left);
    QCOMPARE(player.frame(), 4);

    // A picture without frames leaves the keys to the view.
    Fixtures::writePng(folder->path(), QStringLiteral("still.png"), 20, 20);
    // Reloading adds a picture with no text file; while it is selected, Space does not start the
    // player.
    window->loadDirectory(folder->path());
    player.select(QStringLiteral("still"));
    QTest::keyClick(player.view, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
}

void TestFramePlayer::anotherRowStopsAndStartsAtFrameOne()
{
    writeStrip(QStringLiteral("a"), 5, QSize(20, 20), 0, false);
    writeStrip(QStringLiteral("b"), 8, QSize(20, 20), 0, true);
    const auto window = openWindow();
    const Player player(*window);
    player.select(QStringLiteral("a"));
    player.slider->setValue(4);
    player.play->click();
    QVERIFY(player.player->isPlaying());

    // Changing rows stops playing and resets to frame 1 of the new strip, here 8 side-by-side
    // frames whose first lies at the origin.
    player.select(QStringLiteral("b"));

    QVERIFY(!player.player->isPlaying());
    QVERIFY(!player.play->isChecked());
    QCOMPARE(player.frame(), 1);
    QCOMPARE(player.slider->maximum(), 8);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 8"));
    QCOMPARE(player.outlines(QRect(0, 0, 20, 20)), 1);

    // The frame chosen on b is not remembered, and a also starts again at 1.
    player.slider->setValue(3);
    player.select(QStringLiteral("a"));
    QCOMPARE(player.frame(), 1);
}

void TestFramePlayer::wholeStripMarksTheFrameAndScrollsToIt()
{
    writeStrip(QStringLiteral("knob"), 20, QSize(40, 40), 0, false);
    const auto window = openWindow();
    window->show();
    // Shown and exposed so the viewport has a real size to scroll within.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const Player player(*window);
    player.select(QStringLiteral("knob"));
    // The part of the scene currently visible in the viewport.
    auto shownRect = [&player] {
        return player.view->mapToScene(player.view->viewport()->rect()).boundingRect();
    };
    QVERIFY(shownRect().contains(QRectF(0, 0, 40, 40)));
    QVERIFY(!shownRect().intersects(QRectF(0, 760, 40, 40)));

    // 20 frames of 40 make a 40 by 800 strip; frame 20 starts at 19 * 40 = 760, and the view
    // scrolls until only that end is in sight.
    player.slider->setValue(20);

    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 40, 800));
    QCOMPARE(player.outlines(QRect(0, 760, 40, 40)), 1);
    QVERIFY(shownRect().contains(QRectF(0, 760, 40, 40)));
    QVERIFY(!shownRect().intersects(QRectF(0, 0, 40, 40)));
}

void TestFramePlayer::unusedPixelsAreMarked()
{
    writeStrip(QStringLiteral("knob"), 4, QSize(20, 20), 3, false);
    const auto window = openWindow();
    const Player player(*window);
    player.select(QStringLiteral("knob"));

    // Rendered at the picture's own size, 4 * 20 + 3 = 83 rows, so scene units and image pixels
    // line up.
    const QImage drawn = ScenePicture::rendered(player.view->scene(), QSize(20, 83));

    // The middle of each frame keeps its colour; no pixel of the remainder does.
    for (int frame = 1; frame <= 4; ++frame)
        QCOMPARE(drawn.pixelColor(10, frame * 20 - 10), Fixtures::frameColour(frame));
    // Rows 80 to 82 are the three remainder rows below the last frame.
    for (int y = 80; y < 83; ++y) {
        for (int x = 0; x < 20; ++x)
            QVERIFY2(drawn.pixelColor(x, y) != Fixtures::unusedColour(),
                     qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }
}

void TestFramePlayer::oneFrameShowsExactlyThatFrame_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRect>("expected");

    // Frame 5 starts at 4 * 20 = 80 down a column or 4 * 30 = 120 along a row; frames are 30 by 20
    // either way.
    QTest::newRow("vertical, first") << false << 1 << QRect(0, 0, 30, 20);
    QTest::newRow("vertical, last") << false << 5 << QRect(0, 80, 30, 20);
    QTest::newRow("horizontal, first") << true << 1 << QRect(0, 0, 30, 20);
    QTest::newRow("horizontal, last") << true << 5 << QRect(120, 0, 30, 20);
}

void TestFramePlayer::oneFrameShowsExactlyThatFrame()
{
    QFETCH(bool, horizontal);
    QFETCH(int, frame);
    QFETCH(QRect, expected);
    // A remainder of 3 pixels, so the last frame ends before the picture does.
    writeStrip(QStringLiteral("strip"), 5, QSize(30, 20), 3, horizontal);
    const auto window = openWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const Player player(*window);
    player.select(QStringLiteral("strip"));
    player.slider->setValue(frame);

    // Turning One Frame on narrows the scene rectangle to the selected frame.
    player.single->click();

    QVERIFY(player.player->isSingleFrame());
    QCOMPARE(player.view->sceneRect(), QRectF(expected));
    // No outline is drawn around a frame that is shown alone.
    QCOMPARE(player.outlines(expected), 0);
    const QImage shown = player.viewed();
    // Scene points are mapped to viewport pixels so that the checks follow the view's scale and
    // scroll.
    const QPoint centre = player.view->mapFromScene(QRectF(expected).center());
    QCOMPARE(shown.pixelColor(centre), Fixtures::frameColour(frame));
    // Exactly the frame's pixels: every one of them, and none of its neighbours or the remainder.
    const QPoint topLeft = player.view->mapFromScene(expected.topLeft());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            QCOMPARE(shown.pixelColor(topLeft + QPoint(x, y)), Fixtures::frameColour(frame));
    }
    // The colours of both neighbouring frames and of the remainder must not appear anywhere in the
    // viewport.
    QVERIFY(!contains(shown, Fixtures::frameColour(frame - 1)));
    QVERIFY(!contains(shown, Fixtures::frameColour(frame + 1)));
    QVERIFY(!contains(shown, Fixtures::unusedColour()));

    // Unchecking restores the whole scene, so a neighbour comes back into view: frame 2 after
    // frame 1, otherwise the frame before.
    player.single->click();
    QCOMPARE(player.view->sceneRect(), player.view->scene()->sceneRect());
    QVERIFY(contains(player.viewed(), Fixtures::frameColour(frame == 1 ? 2 : frame - 1)));
}

void TestFramePlayer::oneFrameIsKept()
{
    writeStrip(QStringLiteral("knob"), 5, QSize(20, 20), 0, false);
    {
        const auto window = openWindow();
        const Player player(*window);
        QVERIFY(!player.single->isChecked());
        // The toggle is written to settings at once.
        player.single->click();
        QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), true);
    }
    const auto window = openWindow();
    const Player player(*window);
    // The new window starts from the stored state, and selecting the 5-frame strip shows only its
    // first 20 by 20 frame.
    QVERIFY(player.single->isChecked());
    player.select(QStringLiteral("knob"));
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 20, 20));
    // Unchecking stores false and shows the whole 20 by 100 strip again.
    player.single->click();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), false);
    QCOMPARE(player.view->sceneRect(), QRectF(0, 0, 20, 100));
}

SKINMARK_TEST_MAIN(TestFramePlayer)
#include "tst_frameplayer.moc"
