#pragma once

#include <QImage>
#include <QString>
#include <QVector>

// Filmstrips drawn as makers draw them, each with the frames it holds, for measuring the frame
// guess: knobs, switches, stepped sliders, labels, frames with transparent gaps, and pictures that
// hold no frames at all.
class DrawnStrips
{
public:
    struct Strip
    {
        QString name;
        QImage picture;
        // 0: a still picture, of which no confident guess is right.
        int frames;
        bool horizontal;
        // Beyond what the guess sees with confidence: a confident guess must still be right.
        bool hard = false;
    };

    static QVector<Strip> all();

    // A knob turning through its frames: a shaded disc with a pointer, on transparency.
    static QImage knob(int frames, int side, bool horizontal);
    // Off, on, pressed off, pressed on, hover off, hover on: one rounded outline, stacked. A face
    // that lights up makes the on states unlike the off states but for their outline.
    static QImage switchStates(const QSize &frame, bool faceLightsUp = false);
    // The picture drawn over an opaque background, as a strip cut from a panel is.
    static QImage onBackground(const QImage &picture, const QColor &background);
    // A handle standing on a track at each of its steps, stacked.
    static QImage steppedSlider(int steps, const QSize &frame);
    // A word of its own in each frame, on transparency.
    static QImage labels(int frames, const QSize &frame);
    // A lamp that lights up over its frames, each frame inside a transparent margin.
    static QImage gappedLamp(int frames, int side, int gap, bool horizontal);
    // A landscape of soft shapes and grain: one picture.
    static QImage stillPicture(const QSize &size);
};
