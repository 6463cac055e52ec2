#pragma once

#include "framegeometry.h"

#include <QSharedPointer>
#include <QWeakPointer>
#include <QWidget>

#include <memory>

class ImageMetadata;
class QTimer;

namespace Ui {
class FramePlayer;
}

// Steps and plays the frames of a filmstrip: a play button, a slider over the frames, and the
// choice of the whole strip or one frame alone. Shown only for a strip of more than one frame of
// a known size; what the frames look like is the preview's business.
class FramePlayer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(FramePlayer)

public:
    static constexpr int defaultFrameRate = 30;

    explicit FramePlayer(QWidget *parent = nullptr);
    ~FramePlayer() override;

    // A record other than the one shown stops playing and starts at frame 1; the same record
    // keeps its frame and keeps playing, so an edit of the frame count shows at once.
    void setPicture(const QSharedPointer<ImageMetadata> &record, const QPixmap &picture);
    // Lets Space, Left, Right, Home and End control the player while the widget has focus.
    void takeKeysFrom(QWidget *widget);
    // Hidden, and not playing, while the preview shows something other than the strip.
    void setStandingAside(bool aside);

    // One of 12, 24, 30 or 60; any other number falls back to 30.
    void setFrameRate(int framesPerSecond);
    int frameRate() const;
    void setSingleFrame(bool singleFrame);
    bool isSingleFrame() const;
    int frame() const;
    bool isPlaying() const;

signals:
    void frameShown(int frame, bool singleFrame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPlaying(bool playing);
    void advance();
    void frameChanged(int frame);
    void frameRateChosen(int index);
    void singleFrameClicked(bool singleFrame);

    std::unique_ptr<Ui::FramePlayer> ui;
    QTimer *m_timer;
    QWeakPointer<ImageMetadata> m_record;
    FrameGeometry m_frames;
    bool m_standingAside = false;
};
