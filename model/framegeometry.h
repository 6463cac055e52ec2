#pragma once

#include <QRect>
#include <QSize>

class ImageMetadata;

// Where Kontakt cuts a filmstrip: frame k (1 to n) is the k-th run of one frame size along the
// divided axis, and whatever lies after frame n belongs to no frame.
class FrameGeometry
{
public:
    FrameGeometry() = default;
    // The frames of the record's texts over a decoded picture; an empty picture has none.
    FrameGeometry(const ImageMetadata &record, const QSize &picture);

    // More than one frame of a known size.
    bool isAnimated() const { return m_count > 1; }
    int count() const { return m_count; }
    bool isHorizontal() const { return m_horizontal; }
    QRect picture() const { return QRect(QPoint(0, 0), m_picture); }

    // The pixels of frame number (1 to count()); empty for any other number.
    QRect frame(int number) const;
    // The pixels after the last frame along the divided axis; empty when the frames fill it.
    QRect unused() const;

private:
    QSize m_picture;
    QSize m_frame;
    int m_count = 0;
    bool m_horizontal = false;
};
