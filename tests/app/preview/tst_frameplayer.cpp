/*
 * Tests FramePlayer, the control that steps and plays the frames of a strip: its slider, label,
 * play and single-frame buttons, rate combo and play timer. Player wraps one player in a host
 * widget, finds each control by object name, and records every frameShown signal with a
 * QSignalSpy. Each test hands the player a record and its decoded picture through setPicture, then
 * drives the controls or keys. The checks read the spy, the controls and the settings stored
 * through TestEnvironment. Settings are cleared before every test so stored choices do not carry
 * over.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "frameplayer.h"
#include "imagemetadata.h"
#include "settingskeys.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <utility>

namespace {

// A player in a window of its own, and its controls found by their object names.
struct Player
{
    // Members are initialised in declaration order, so host must stay declared before player,
    // which is built with &host as its parent. shownFrames must likewise follow player.
    Player()
        : player(new FramePlayer(&host))
        , play(player->findChild<QToolButton *>(QStringLiteral("framePlayButton")))
        , slider(player->findChild<QSlider *>(QStringLiteral("frameSlider")))
        , label(player->findChild<QLabel *>(QStringLiteral("frameLabel")))
        , single(player->findChild<QToolButton *>(QStringLiteral("singleFrameButton")))
        , rate(player->findChild<QComboBox *>(QStringLiteral("frameRateCombo")))
        , timer(player->findChild<QTimer *>())
        , shownFrames(player, &FramePlayer::frameShown)
    { }

    // False when any findChild returned null, i.e. a control's object name was not found.
    bool complete() const { return play && slider && label && single && rate && timer; }
    // Visibility relative to the host, which works although the host itself is never shown.
    bool shown() const { return player->isVisibleTo(&host); }
    // What the player last told the preview to show: the frame, and whether alone.
    QVariantList lastShown() const
    {
        // Each spy entry holds the signal's arguments, the frame and the single-frame flag; before
        // any emission the result is an empty list.
        return shownFrames.isEmpty() ? QVariantList() : shownFrames.last();
    }
    // One tick of the play timer, as its interval runs out.
    void tick() const { QMetaObject::invokeMethod(timer, "timeout"); }

    QWidget host;
    FramePlayer *player;
    QToolButton *play;
    QSlider *slider;
    QLabel *label;
    QToolButton *single;
    QComboBox *rate;
    QTimer *timer;
    QSignalSpy shownFrames;
};

QVariantList frameShown(int frame, bool singleFrame)
{
    return { frame, singleFrame };
}

} // namespace

class TestFramePlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownOnlyForAStripOfFrames_data();
    void shownOnlyForAStripOfFrames();
    void framesFollowTheRecord();
    void timerStepsAndLoops();
    void frameRateIsChosenAndStored();
    void keysOfAnotherWidgetStepAndPlay();
    void standingAsideHidesAndStops();
    void oneFrameIsToldAndStored();

private:
    // A record of a strip of frames of one size, stacked or side by side, with its picture.
    QSharedPointer<ImageMetadata> strip(const QString &name, int frames, const QSize &frame,
                                        bool horizontal, QPixmap *picture);

    // A fresh directory per test, deleted with its files in cleanup.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestFramePlayer::init()
{
    TestEnvironment::clearSettings();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFramePlayer::cleanup()
{
    folder.reset();
}

QSharedPointer<ImageMetadata> TestFramePlayer::strip(const QString &name, int frames,
                                                     const QSize &frame, bool horizontal,
                                                     QPixmap *picture)
{
    // The text file states the count and the direction passed in, so the record reads back the
    // same strip as the picture.
    const QImage image = Fixtures::strip(frames, frame, 0, horizontal);
    const QString png = Fixtures::writeImage(folder->path(), name + QStringLiteral(".png"), image);
    Fixtures::writeFile(
            folder->path(), name + QStringLiteral(".txt"),
            Fixtures::textFile(QStringLiteral("no"), QString::number(frames),
                               horizontal ? QStringLiteral("yes") : QStringLiteral("no"),
                               QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
    *picture = QPixmap::fromImage(image);
    return QSharedPointer<ImageMetadata>::create(QFileInfo(png));
}

void TestFramePlayer::shownOnlyForAStripOfFrames_data()
{
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("shown");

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
    QTest::newRow("no picture decoded") << "10"
                                        << "no" << false << false;
}

void TestFramePlayer::shownOnlyForAStripOfFrames()
{
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(bool, decoded);
    QFETCH(bool, shown);
    QPixmap picture;
    // The picture always holds ten stacked frames; only the record's count and direction vary per
    // row, and decoded false passes a null pixmap instead.
    const auto record = strip(QStringLiteral("knob"), 10, QSize(40, 40), false, &picture);
    record->setNumberOfAnimations(animations);
    record->setHorizontalAnimation(horizontal);
    Player player;
    QVERIFY(player.complete());
    QVERIFY(!player.shown());

    player.player->setPicture(record, decoded ? picture : QPixmap());

    QCOMPARE(player.shown(), shown);
    // Playing is only started when shown, so the step below can check that clearing the record
    // stops it.
    if (shown) {
        player.play->click();
        QVERIFY(player.player->isPlaying());
    }
    // No record: nothing to play.
    player.player->setPicture({}, QPixmap());
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
}

void TestFramePlayer::framesFollowTheRecord()
{
    QPixmap picture;
    const auto record = strip(QStringLiteral("knob"), 10, QSize(40, 40), false, &picture);
    Player player;
    player.player->setPicture(record, picture);
    // Frames are counted from 1, so ten frames give a slider of 1 to 10.
    QCOMPARE(player.slider->minimum(), 1);
    QCOMPARE(player.slider->maximum(), 10);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 10"));
    QCOMPARE(player.lastShown(), frameShown(1, false));
    player.slider->setValue(7);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 7 of 10"));
    QCOMPARE(player.lastShown(), frameShown(7, false));
    player.play->click();

    // The same record with fewer frames keeps the frame within them, and keeps playing.
    record->setNumberOfAnimations(QStringLiteral("4"));
    player.player->setPicture(record, picture);
    QCOMPARE(player.slider->maximum(), 4);
    QCOMPARE(player.player->frame(), 4);
    QCOMPARE(player.lastShown(), frameShown(4, false));
    QVERIFY(player.player->isPlaying());

    // Another record stops and starts at frame 1.
    QPixmap other;
    // A different record stops playback, unchecks the play button and returns to frame 1.
    player.player->setPicture(strip(QStringLiteral("b"), 8, QSize(20, 20), true, &other), other);
    QVERIFY(!player.player->isPlaying());
    QVERIFY(!player.play->isChecked());
    QCOMPARE(player.player->frame(), 1);
    QCOMPARE(player.label->text(), QStringLiteral("Frame 1 of 8"));
    QCOMPARE(player.lastShown(), frameShown(1, false));
}

void TestFramePlayer::timerStepsAndLoops()
{
    QPixmap picture;
    Player player;
    player.player->setPicture(strip(QStringLiteral("knob"), 3, QSize(20, 20), false, &picture),
                              picture);
    QVERIFY(!player.timer->isActive());

    player.play->click();
    QVERIFY(player.timer->isActive());
    QVERIFY(player.player->isPlaying());
    // The default 30 fps gives an interval of 1000 / 30 = 33 ms by integer division.
    QCOMPARE(player.timer->interval(), 1000 / 30);
    // Cleared so the spy holds only the frames the ticks show.
    player.shownFrames.clear();

    for (int tick = 0; tick < 4; ++tick)
        player.tick();
    QList<int> told;
    for (const QVariantList &shown : std::as_const(player.shownFrames))
        told << shown.first().toInt();
    // Three frames from frame 1: ticks show 2, then 3, then wrap to 1, then 2.
    QCOMPARE(told, QList<int>({ 2, 3, 1, 2 }));
    QCOMPARE(player.label->text(), QStringLiteral("Frame 2 of 3"));

    player.play->click();
    QVERIFY(!player.timer->isActive());
    QVERIFY(!player.play->isChecked());
}

void TestFramePlayer::frameRateIsChosenAndStored()
{
    Player player;
    QCOMPARE(player.rate->count(), 4);
    QCOMPARE(player.player->frameRate(), FramePlayer::defaultFrameRate);
    QCOMPARE(player.rate->currentText(), QStringLiteral("30 fps"));

    // setCurrentIndex does not emit activated, which only a user's choice does, so the test emits
    // it by hand; index 3 is 60 fps, 1000 / 60 = 16 ms.
    player.rate->setCurrentIndex(3);
    emit player.rate->activated(3);
    QCOMPARE(player.player->frameRate(), 60);
    QCOMPARE(player.timer->interval(), 1000 / 60);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::frameRate).toInt(), 60);

    // A rate the player does not offer falls back to the default; set, not chosen, it is not
    // stored.
    player.player->setFrameRate(7);
    QCOMPARE(player.rate->currentText(), QStringLiteral("30 fps"));
    QCOMPARE(player.timer->interval(), 1000 / 30);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::frameRate).toInt(), 60);
}

void TestFramePlayer::keysOfAnotherWidgetStepAndPlay()
{
    QPixmap picture;
    Player player;
    QWidget elsewhere;
    player.player->takeKeysFrom(&elsewhere);
    player.player->setPicture(strip(QStringLiteral("knob"), 5, QSize(20, 20), false, &picture),
                              picture);

    // Two Right presses from 1 give 3, Left gives 2, End jumps to the last frame 5, and Home goes
    // back to 1.
    QTest::keyClick(&elsewhere, Qt::Key_Right);
    QTest::keyClick(&elsewhere, Qt::Key_Right);
    QCOMPARE(player.player->frame(), 3);
    QTest::keyClick(&elsewhere, Qt::Key_Left);
    QCOMPARE(player.player->frame(), 2);
    QTest::keyClick(&elsewhere, Qt::Key_End);
    QCOMPARE(player.player->frame(), 5);
    QTest::keyClick(&elsewhere, Qt::Key_Home);
    QCOMPARE(player.player->frame(), 1);
    // With a modifier the keys are not the player's.
    QTest::keyClick(&elsewhere, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(player.player->frame(), 1);

    QTest::keyClick(&elsewhere, Qt::Key_Space);
    QVERIFY(player.player->isPlaying());
    // Space on the player's own slider also toggles, here stopping playback.
    QTest::keyClick(player.slider, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());

    // A picture without frames leaves the keys to the widget.
    player.player->setPicture({}, QPixmap());
    QTest::keyClick(&elsewhere, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
}

void TestFramePlayer::standingAsideHidesAndStops()
{
    QPixmap picture;
    Player player;
    QWidget elsewhere;
    player.player->takeKeysFrom(&elsewhere);
    const auto record = strip(QStringLiteral("knob"), 5, QSize(20, 20), false, &picture);
    player.player->setPicture(record, picture);
    player.slider->setValue(2);
    player.play->click();

    // Standing aside hides the player, stops it and ignores its keys.
    player.player->setStandingAside(true);
    QVERIFY(!player.shown());
    QVERIFY(!player.player->isPlaying());
    QTest::keyClick(&elsewhere, Qt::Key_Space);
    QVERIFY(!player.player->isPlaying());
    // An edit meanwhile keeps it aside.
    player.player->setPicture(record, picture);
    QVERIFY(!player.shown());

    // Coming back shows it at frame 2, the frame it had before standing aside.
    player.player->setStandingAside(false);
    QVERIFY(player.shown());
    QCOMPARE(player.player->frame(), 2);
}

void TestFramePlayer::oneFrameIsToldAndStored()
{
    QPixmap picture;
    Player player;
    player.player->setPicture(strip(QStringLiteral("knob"), 5, QSize(20, 20), false, &picture),
                              picture);
    player.slider->setValue(3);
    QVERIFY(!player.player->isSingleFrame());

    // Ticking single frame re-announces the current frame 3 with the flag set and stores true. A
    // later slider move keeps the flag.
    player.single->click();
    QVERIFY(player.player->isSingleFrame());
    QCOMPARE(player.lastShown(), frameShown(3, true));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), true);
    player.slider->setValue(4);
    QCOMPARE(player.lastShown(), frameShown(4, true));

    // Unticking re-announces frame 4 without the flag and stores false.
    player.single->click();
    QCOMPARE(player.lastShown(), frameShown(4, false));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::singleFrame).toBool(), false);
}

SKINMARK_TEST_MAIN(TestFramePlayer)
#include "tst_frameplayer.moc"
