/*
 * Places the frames a record's texts describe on a picture. The constructor keeps the defaults,
 * meaning no frames, unless the count reads as 2 or more and both sizes are non-empty. frame() and
 * unused() then step along one axis.
 */
#include "framegeometry.h"

#include "imagemetadata.h"
#include "propertyrules.h"

FrameGeometry::FrameGeometry(const ImageMetadata &record, const QSize &picture)
    : m_picture(picture)
{
    bool converts = false;
    const int count = record.numberOfAnimations().toInt(&converts, 10);
    const QSize frame(record.frameWidth(), record.frameHeight());
    if (!converts || count < 2 || frame.isEmpty() || picture.isEmpty())
        return;
    m_frame = frame;
    m_count = count;
    m_horizontal = PropertyRules::meansYes(record.horizontalAnimation());
}

QRect FrameGeometry::frame(int number) const
{
    if (number < 1 || number > m_count)
        return QRect();
    const int at = number - 1;
    // For frame 3 of 40 x 30 side by side, at is 2, so the rectangle starts at x 80.
    return m_horizontal ? QRect(QPoint(at * m_frame.width(), 0), m_frame)
                        : QRect(QPoint(0, at * m_frame.height()), m_frame);
}

QRect FrameGeometry::unused() const
{
    if (!isAnimated())
        return QRect();
    const QRect last = frame(m_count);
    const QRect rest = m_horizontal
            ? QRect(QPoint(last.right() + 1, 0), QPoint(m_picture.width() - 1, last.bottom()))
            : QRect(QPoint(0, last.bottom() + 1), QPoint(last.right(), m_picture.height() - 1));
    // When the frames reach past the picture's end, the rest ends before it starts. It is then
    // invalid and returned empty.
    return rest.isValid() ? rest : QRect();
}
