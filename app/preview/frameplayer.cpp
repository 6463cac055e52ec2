/*
 * Steps a frame slider from a timer, a play button, a frame rate combo and key presses, and
 * reports the frame through frameShown. setPicture rebuilds the FrameGeometry from the record and
 * the picture size, then resets or keeps the slider. Every frame change, whether from the timer,
 * the keys or the user, goes through the slider's valueChanged to frameChanged, which updates the
 * label and emits. Only the user's own choices of rate and single frame are written to QSettings;
 * the public setters do not write them.
 */
#include "frameplayer.h"
#include "ui_frameplayer.h"

#include "imagemetadata.h"
#include "settingskeys.h"

#include <QKeyEvent>
#include <QSettings>
#include <QStyle>
#include <QTimer>

namespace {

// The combo lists the rates in this order, each stored as its item data, which setFrameRate looks
// up.
const int frameRates[] = { 12, 24, FramePlayer::defaultFrameRate, 60 };

} // namespace

FramePlayer::FramePlayer(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::FramePlayer>())
    , m_timer(new QTimer(this))
{
    ui->setupUi(this);
    for (int rate : frameRates)
        ui->frameRateCombo->addItem(tr("%1 fps").arg(rate), rate);
    m_timer->setTimerType(Qt::PreciseTimer);
    // Must come after the combo is filled, because setFrameRate finds the rate among its items.
    setFrameRate(defaultFrameRate);
    setPlaying(false);
    // Wide enough for four-digit counts, so the slider does not jump as the label grows.
    ui->frameLabel->setMinimumWidth(ui->frameLabel->fontMetrics().horizontalAdvance(
            tr("Frame %1 of %2").arg(8888).arg(8888)));
    ui->frameSlider->installEventFilter(this);
    setHidden(true);

    connect(ui->framePlayButton, &QToolButton::toggled, this, &FramePlayer::setPlaying);
    connect(m_timer, &QTimer::timeout, this, &FramePlayer::advance);
    connect(ui->frameSlider, &QSlider::valueChanged, this, &FramePlayer::frameChanged);
    connect(ui->frameRateCombo, qOverload<int>(&QComboBox::activated), this,
            &FramePlayer::frameRateChosen);
    connect(ui->singleFrameButton, &QToolButton::clicked, this, &FramePlayer::singleFrameClicked);
}

FramePlayer::~FramePlayer() = default;

void FramePlayer::setPicture(const QSharedPointer<ImageMetadata> &record, const QPixmap &picture)
{
    // Compared before m_record is replaced; a null record never counts as the same one.
    const bool sameRecord = record && m_record.toStrongRef() == record;
    m_record = record;
    m_frames = record ? FrameGeometry(*record, picture.size()) : FrameGeometry();
    setHidden(m_standingAside || !m_frames.isAnimated());
    // A strip that is no longer animated also stops playing, even for the same record.
    if (!sameRecord || !m_frames.isAnimated())
        ui->framePlayButton->setChecked(false);

    // The same record keeps its frame, capped at the new count; e.g. frame 9 after the count drops
    // to 6 becomes 6.
    const int frame = sameRecord ? qMin(ui->frameSlider->value(), m_frames.count()) : 1;
    {
        // One signal for the new range and frame, not one for each step between.
        const QSignalBlocker blocker(ui->frameSlider);
        ui->frameSlider->setRange(1, qMax(1, m_frames.count()));
        // A page step of a tenth of the frames and at least one; e.g. 25 frames step by 2.
        ui->frameSlider->setPageStep(qMax(1, m_frames.count() / 10));
        ui->frameSlider->setValue(frame);
    }
    // Called by hand because the blocker held back valueChanged, and the label needs the new count
    // even when the value did not change.
    frameChanged(ui->frameSlider->value());
}

void FramePlayer::takeKeysFrom(QWidget *widget)
{
    widget->installEventFilter(this);
}

void FramePlayer::setStandingAside(bool aside)
{
    m_standingAside = aside;
    if (aside)
        ui->framePlayButton->setChecked(false);
    setHidden(aside || !m_frames.isAnimated());
}

bool FramePlayer::eventFilter(QObject *watched, QEvent *event)
{
    // While the player is hidden or has nothing to step, keys pass on untouched.
    if (event->type() != QEvent::KeyPress || m_standingAside || !m_frames.isAnimated())
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // A key combined with Ctrl, Shift or Alt is left to others.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    if (key->key() == Qt::Key_Space) {
        ui->framePlayButton->toggle();
        return true;
    }
    // The slider steps by itself; elsewhere these keys would scroll, so they step here instead.
    if (watched == ui->frameSlider)
        return QWidget::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
        ui->frameSlider->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        ui->frameSlider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Home:
        ui->frameSlider->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        ui->frameSlider->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void FramePlayer::setFrameRate(int framesPerSecond)
{
    int index = ui->frameRateCombo->findData(framesPerSecond);
    if (index < 0)
        index = ui->frameRateCombo->findData(defaultFrameRate);
    ui->frameRateCombo->setCurrentIndex(index);
    // Whole milliseconds: 30 fps gives 33 ms, so playback runs slightly faster than chosen.
    m_timer->setInterval(1000 / frameRate());
}

int FramePlayer::frameRate() const
{
    return ui->frameRateCombo->currentData().toInt();
}

void FramePlayer::setSingleFrame(bool singleFrame)
{
    ui->singleFrameButton->setChecked(singleFrame);
    // Emits even when nothing changed, so the preview redraws the current frame.
    emit frameShown(frame(), singleFrame);
}

bool FramePlayer::isSingleFrame() const
{
    return ui->singleFrameButton->isChecked();
}

int FramePlayer::frame() const
{
    return ui->frameSlider->value();
}

bool FramePlayer::isPlaying() const
{
    return m_timer->isActive();
}

void FramePlayer::setPlaying(bool playing)
{
    if (playing)
        m_timer->start();
    else
        m_timer->stop();
    // Keeps the button in step when called from code; when the button's own toggle called this,
    // the state is already the same and nothing is emitted again.
    ui->framePlayButton->setChecked(playing);
    ui->framePlayButton->setIcon(
            style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    ui->framePlayButton->setText(playing ? tr("Pause") : tr("Play"));
}

void FramePlayer::advance()
{
    if (!m_frames.isAnimated())
        return;
    // Wraps around after the last frame: with 8 frames, frame 8 gives 8 % 8 + 1 = 1, and frame 3
    // gives 4.
    ui->frameSlider->setValue(frame() % m_frames.count() + 1);
}

void FramePlayer::frameChanged(int frame)
{
    ui->frameLabel->setText(tr("Frame %1 of %2").arg(frame).arg(m_frames.count()));
    emit frameShown(frame, isSingleFrame());
}

void FramePlayer::frameRateChosen(int index)
{
    setFrameRate(ui->frameRateCombo->itemData(index).toInt());
    // Only a choice the user makes is stored.
    QSettings().setValue(SettingsKeys::frameRate, frameRate());
}

void FramePlayer::singleFrameClicked(bool singleFrame)
{
    setSingleFrame(singleFrame);
    QSettings().setValue(SettingsKeys::singleFrame, singleFrame);
}
