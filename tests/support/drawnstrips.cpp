/*
 * Draws made-up filmstrip images of controls: knobs, six-state switches, stepped sliders,
 * word-like labels and lamps, plus still pictures. Each frame is drawn into its own cell. The
 * cells are laid out along a horizontal or vertical strip, using stripSize and frameOrigin. all()
 * gathers every image with a description, its frame count and its orientation. Random-looking
 * parts come from fixed seeds, so every run draws the same pixels.
 */
#include "drawnstrips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// Premultiplied ARGB, filled transparent, so every pixel outside the drawn shapes has alpha 0.
QImage transparent(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// For example, 31 frames of 48 by 48 stacked vertically give an image 48 wide and 1488 high.
QSize stripSize(int frames, const QSize &frame, bool horizontal)
{
    return horizontal ? QSize(frames * frame.width(), frame.height())
                      : QSize(frame.width(), frames * frame.height());
}

// For example, frame 2 of 48-pixel cells stacked vertically starts at (0, 96).
QPoint frameOrigin(int index, const QSize &frame, bool horizontal)
{
    return horizontal ? QPoint(index * frame.width(), 0) : QPoint(0, index * frame.height());
}

void drawKnob(QPainter &painter, const QRectF &area, double turn)
{
    const QPointF centre = area.center();
    // One pixel less than half the cell, so the outline stays inside the cell.
    const double radius = area.width() / 2 - 1;
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.5);
    shade.setColorAt(0, QColor(200, 200, 210));
    shade.setColorAt(1, QColor(40, 40, 50));
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    // Seven eighths of a turn, from lower left to lower right, as knobs go.
    const double angle = qDegreesToRadians(225.0 - 270.0 * turn);
    // The sine is negated because image y grows downward.
    const QPointF tip = centre + QPointF(qCos(angle), -qSin(angle)) * radius * 0.8;
    painter.setPen(QPen(QColor(250, 140, 20), qMax(2.0, radius / 8), Qt::SolidLine, Qt::RoundCap));
    // The pointer runs from 30% of the radius out to its tip, and its pen is at least 2 pixels
    // wide.
    painter.drawLine(centre + (tip - centre) * 0.3, tip);
}

} // namespace

QImage DrawnStrips::knob(int frames, int side, bool horizontal)
{
    const QSize frame(side, side);
    QImage image = transparent(stripSize(frames, frame, horizontal));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < frames; ++i)
        drawKnob(painter, QRectF(frameOrigin(i, frame, horizontal), QSizeF(frame)),
                 double(i) / (frames - 1));
    return image;
}

QImage DrawnStrips::switchStates(const QSize &frame, bool faceLightsUp)
{
    // Frames are stacked vertically. i % 2 gives off or on, and i / 2 gives normal, pressed or
    // hover. Frame 3, for example, is on and pressed.
    const int states = 6;
    QImage image = transparent(stripSize(states, frame, false));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < states; ++i) {
        const bool on = i % 2 == 1;
        const bool pressed = i / 2 == 1;
        const bool hover = i / 2 == 2;
        const QRectF body =
                QRectF(frameOrigin(i, frame, false), QSizeF(frame)).adjusted(2, 2, -2, -2);
        QLinearGradient face(body.topLeft(), body.bottomLeft());
        // Hover is lightest and pressed darkest. Without faceLightsUp, only the lamp shows whether
        // the switch is on.
        const int light = hover ? 120 : (pressed ? 70 : 95);
        if (faceLightsUp && on) {
            face.setColorAt(0, QColor(255, 200 + light / 3, 60));
            face.setColorAt(1, QColor(230, 120 + light / 2, 20));
        } else {
            face.setColorAt(0, QColor(light + 40, light + 40, light + 45));
            face.setColorAt(1, QColor(light - 30, light - 30, light - 25));
        }
        painter.setPen(QPen(QColor(10, 10, 10), 2));
        painter.setBrush(face);
        painter.drawRoundedRect(body, 10, 10);
        const QRectF lamp(body.center().x() - body.width() / 8, body.top() + body.height() / 5,
                          body.width() / 4, body.height() / 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? QColor(90, 250, 90) : QColor(30, 70, 30));
        // A pressed frame moves the lamp and the bar one pixel down.
        painter.drawRoundedRect(lamp.translated(0, pressed ? 1 : 0), 3, 3);
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(QRectF(body.left() + body.width() / 4, body.bottom() - body.height() / 3,
                                body.width() / 2, body.height() / 10)
                                 .translated(0, pressed ? 1 : 0));
    }
    return image;
}

// Format_RGB32 has no alpha, so transparent parts of the picture take the background colour and
// the result is opaque.
QImage DrawnStrips::onBackground(const QImage &picture, const QColor &background)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    return image;
}

// Each frame shows the track and every tick mark, with the handle at tick i. For a 120-wide frame
// the track is 104 wide from x 8, so with 4 steps the handle sits at 8, about 42.7, about 77.3 and
// 112.
QImage DrawnStrips::steppedSlider(int steps, const QSize &frame)
{
    QImage image = transparent(stripSize(steps, frame, false));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < steps; ++i) {
        const QRectF area(frameOrigin(i, frame, false), QSizeF(frame));
        const QRectF track(area.left() + 8, area.center().y() - 2, area.width() - 16, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 60, 70));
        painter.drawRoundedRect(track, 2, 2);
        for (int tick = 0; tick < steps; ++tick) {
            const double x = track.left() + track.width() * tick / (steps - 1);
            painter.drawRect(QRectF(x - 1, area.bottom() - 6, 2, 4));
        }
        const double x = track.left() + track.width() * i / (steps - 1);
        painter.setBrush(QColor(210, 210, 220));
        painter.setPen(QPen(QColor(20, 20, 20), 1));
        painter.drawRoundedRect(QRectF(x - 6, area.top() + 3, 12, area.height() - 12), 3, 3);
    }
    return image;
}

// The seed 7 makes the same words every run. Each frame gets 3 to 8 glyphs, as bounded's upper end
// is excluded.
QImage DrawnStrips::labels(int frames, const QSize &frame)
{
    QImage image = transparent(stripSize(frames, frame, false));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235));
    QRandomGenerator letters(7);
    const int glyphHeight = frame.height() / 2;
    for (int i = 0; i < frames; ++i) {
        const QPoint origin = frameOrigin(i, frame, false);
        // Glyphs as strokes of a word of three to eight letters, centred.
        const int count = letters.bounded(3, 9);
        // Integer arithmetic: with a frame 20 high, glyphs are 10 high, and 5 glyphs give 5 * 10 *
        // 2 / 3 = 33 pixels.
        const int width = count * glyphHeight * 2 / 3;
        double x = origin.x() + (frame.width() - width) / 2.0;
        const double top = origin.y() + (frame.height() - glyphHeight) / 2.0;
        for (int letter = 0; letter < count; ++letter) {
            const double stroke = 1.5;
            const double letterWidth = glyphHeight * 0.55;
            // Shape 0 is a single upright. Shape 1 adds a top bar and a right upright, shape 2 a
            // middle bar, and shape 3 a top bar, a right upright and a bottom bar.
            const int shape = letters.bounded(4);
            painter.drawRect(QRectF(x, top, stroke, glyphHeight));
            if (shape != 0)
                painter.drawRect(
                        QRectF(x, top + (shape == 2 ? glyphHeight / 2.0 : 0), letterWidth, stroke));
            if (shape == 3 || shape == 1)
                painter.drawRect(QRectF(x + letterWidth - stroke, top, stroke, glyphHeight));
            if (shape == 3)
                painter.drawRect(QRectF(x, top + glyphHeight - stroke, letterWidth, stroke));
            x += glyphHeight * 2 / 3.0;
        }
    }
    return image;
}

// Each lamp is inset by gap on all four sides, leaving transparent space between the cells.
QImage DrawnStrips::gappedLamp(int frames, int side, int gap, bool horizontal)
{
    const QSize frame(side, side);
    QImage image = transparent(stripSize(frames, frame, horizontal));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < frames; ++i) {
        const QRectF area = QRectF(frameOrigin(i, frame, horizontal), QSizeF(frame))
                                    .adjusted(gap, gap, -gap, -gap);
        // The glow rises from 40 on the first frame to 240 on the last. qMax keeps a single frame
        // from dividing by zero.
        const int glow = 40 + 200 * i / qMax(1, frames - 1);
        QRadialGradient light(area.center(), area.width() / 2);
        light.setColorAt(0, QColor(255, glow, glow / 3));
        light.setColorAt(1, QColor(glow / 2, glow / 4, 0));
        painter.setPen(QPen(QColor(30, 30, 30), 2));
        painter.setBrush(light);
        painter.drawEllipse(area);
    }
    return image;
}

// A picture with no frames: a sky gradient covering the whole image, then twelve hills from seed
// 11, then grain from seed 3.
QImage DrawnStrips::stillPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(70, 110, 190));
    sky.setColorAt(1, QColor(230, 200, 160));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator shapes(11);
    painter.setPen(Qt::NoPen);
    for (int hill = 0; hill < 12; ++hill) {
        const double x = shapes.bounded(size.width());
        const double radius = size.height() * (0.2 + shapes.bounded(0.6));
        painter.setBrush(QColor(40 + shapes.bounded(60), 90 + shapes.bounded(80), 40, 220));
        painter.drawEllipse(QPointF(x, size.height() + radius / 3), radius * 1.8, radius);
    }
    // Painting is ended before the pixels are changed directly through scanLine.
    painter.end();
    QRandomGenerator grain(3);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so each scan line can be handled as an
        // array of QRgb.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The same offset, from -12 to 12, is added to all three channels and clamped to the
            // range 0 to 255.
            const int noise = grain.bounded(-12, 13);
            const QRgb pixel = line[x];
            line[x] =
                    qRgb(qBound(0, qRed(pixel) + noise, 255), qBound(0, qGreen(pixel) + noise, 255),
                         qBound(0, qBlue(pixel) + noise, 255));
        }
    }
    return image;
}

QVector<DrawnStrips::Strip> DrawnStrips::all()
{
    // Each entry holds a description, the image, its frame count and whether it is horizontal. The
    // still pictures have a count of 0, and one opaque switch has a fifth field set to true.
    return {
        { QStringLiteral("knob over 31 frames"), knob(31, 48, false), 31, false },
        { QStringLiteral("knob over 128 frames"), knob(128, 74, true), 128, true },
        { QStringLiteral("small knob over 128 frames"), knob(128, 24, false), 128, false },
        { QStringLiteral("6-state switch"), switchStates(QSize(136, 80)), 6, false },
        { QStringLiteral("6-state switch that lights up"), switchStates(QSize(96, 48), true), 6,
          false },
        { QStringLiteral("opaque 6-state switch that lights up"),
          onBackground(switchStates(QSize(96, 48), true), QColor(50, 40, 35)), 6, false, true },
        { QStringLiteral("opaque 4-step slider"),
          onBackground(steppedSlider(4, QSize(120, 30)), QColor(180, 180, 170)), 4, false },
        { QStringLiteral("opaque knob over 64 frames"),
          onBackground(knob(64, 32, true), QColor(20, 20, 20)), 64, true },
        { QStringLiteral("3-step slider"), steppedSlider(3, QSize(120, 30)), 3, false },
        { QStringLiteral("4-step slider"), steppedSlider(4, QSize(120, 30)), 4, false },
        { QStringLiteral("5-step slider"), steppedSlider(5, QSize(150, 36)), 5, false },
        { QStringLiteral("6-step slider"), steppedSlider(6, QSize(160, 40)), 6, false },
        { QStringLiteral("label strip"), labels(24, QSize(120, 20)), 24, false },
        { QStringLiteral("lamp with transparent gaps"), gappedLamp(8, 40, 5, true), 8, true },
        { QStringLiteral("stacked lamp with transparent gaps"), gappedLamp(16, 30, 3, false), 16,
          false },
        { QStringLiteral("still picture of a strip's size"), stillPicture(QSize(600, 100)), 0,
          true },
        { QStringLiteral("tall still picture"), stillPicture(QSize(64, 640)), 0, false },
    };
}
