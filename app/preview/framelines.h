#pragma once

#include <QGraphicsItem>
#include <QLineF>
#include <QMargins>
#include <QPen>
#include <QRect>
#include <QVector>

class FrameGeometry;

// The frame lines and fixed-edge guides over a picture, as one item that paints only those of the
// frames in the exposed part: a strip of a million frames costs what a strip of ten does.
class FrameLines : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    // Over every frame of the geometry, or over the whole picture when it has no frames.
    FrameLines(const FrameGeometry &frames, QGraphicsItem *parent);
    // Over one frame alone.
    FrameLines(const QRect &frame, QGraphicsItem *parent);

    // Guides where these fixed margins end inside each frame; none by default.
    void setFixedMargins(const QMargins &fixed);
    // Lines between the frames, off by default.
    void setBoundariesShown(bool shown);

    // What paint draws of the frames that touch area, in item coordinates.
    QVector<QLineF> boundaries(const QRectF &area) const;
    QVector<QLineF> guides(const QRectF &area) const;
    static QPen boundaryPen();
    static QPen guidePen();

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRect frame(int number) const;
    // The first and the last frame that touch area, one more on each side for the pen's pixel.
    std::pair<int, int> framesIn(const QRectF &area) const;

    QRect m_picture;
    QRect m_first;
    int m_count;
    bool m_horizontal;
    QMargins m_fixed;
    bool m_boundaries = false;
};
