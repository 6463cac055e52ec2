#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class ImageMetadata;

// How the Number of Animations and Horizontal Animation texts cut a picture into frames; the one
// place that reads them. Frame k (1 to n) is the k-th run of one frame size along the divided axis,
// and whatever lies after frame n belongs to no frame.
class FrameGeometry
{
public:
    FrameGeometry() = default;
    // The frames of the record's texts over the image size its PNG header gave.
    explicit FrameGeometry(const ImageMetadata &record);
    // The frames of the record's texts over a decoded picture; an empty picture has none.
    FrameGeometry(const ImageMetadata &record, const QSize &picture);

    // The frames the texts ask for: Number of Animations when it is a number above one, else one.
    int count() const { return m_count; }
    // Whether Horizontal Animation begins with yes or with no; any other text gives no direction.
    bool hasDirection() const { return m_hasDirection; }
    bool isHorizontal() const { return m_horizontal; }
    // Whether Number of Animations reads as exactly this number of frames.
    bool statesCount(int frames) const { return m_statesNumber && m_number == frames; }
    // Whether Horizontal Animation gives this direction.
    bool statesDirection(bool horizontal) const
    {
        return m_hasDirection && m_horizontal == horizontal;
    }
    // The direction as the texts give it: "side by side", "stacked", or the text in quotes.
    QString statedLayout() const;
    // More than one frame in a direction: the divided side should be a multiple of the count.
    bool isDivided() const { return m_count > 1 && m_hasDirection; }
    // Divided into frames of at least a pixel.
    bool isAnimated() const { return isDivided() && !m_frame.isEmpty(); }

    QRect picture() const { return QRect(QPoint(0, 0), m_picture); }
    // The picture's side along which the frames follow each other, and the side across them.
    int dividedLength() const { return m_horizontal ? m_picture.width() : m_picture.height(); }
    int otherLength() const { return m_horizontal ? m_picture.height() : m_picture.width(); }
    // The pixels of the divided side that are left over after the last frame.
    int remainder() const { return isDivided() ? dividedLength() % m_count : 0; }
    bool divides() const { return remainder() == 0; }

    // One frame's size as Kontakt cuts it, the remainder dropped: the picture's size for a count
    // of one or less, zero along the divided side for frames thinner than a pixel, invalid when
    // the texts give no number or no direction.
    QSize frameSize() const { return m_frame; }
    // The pixels of frame number (1 to count()) when animated; empty otherwise.
    QRect frame(int number) const;
    // The pixels shown as frame number: the frame when animated, else the whole picture.
    QRect frameOrPicture(int number) const;
    // Every frame when animated, else the whole picture as the one frame.
    QVector<QRect> frames() const;
    // The pixels after the last frame along the divided axis; empty when the frames fill it.
    QRect unused() const;

private:
    QSize m_picture{ 0, 0 };
    QSize m_frame;
    int m_count = 1;
    // Number of Animations as read, whatever its value.
    int m_number = 0;
    bool m_statesNumber = false;
    QString m_direction;
    bool m_hasDirection = false;
    bool m_horizontal = false;
};
