/*
 * Derives frame rectangles from a record's Number of Animations and Horizontal Animation texts
 * over a picture size. The constructor parses both texts once and caches the count, the direction
 * and one frame size. frame, frames and unused then compute their rectangles from those cached
 * values.
 */
#include "framegeometry.h"

#include "frameguess.h"
#include "imagemetadata.h"
#include "propertyrules.h"

FrameGeometry::FrameGeometry(const ImageMetadata &record)
    : FrameGeometry(record, QSize(record.imageWidth(), record.imageHeight()))
{ }

FrameGeometry::FrameGeometry(const ImageMetadata &record, const QSize &picture)
    : m_picture(picture)
    , m_direction(record.horizontalAnimation())
{
    m_statesNumber = PropertyRules::toInt(record.numberOfAnimations(), &m_number);
    // A count of 0 or 1, a negative count, or a text that is no number all give one frame.
    m_count = m_statesNumber && m_number > 1 ? m_number : 1;
    // Yes is tested first.
    m_horizontal = PropertyRules::meansYes(m_direction);
    m_hasDirection = m_horizontal || PropertyRules::meansNo(m_direction);
    if (!m_statesNumber || !m_hasDirection)
        return;
    // Integer division drops the remainder: a picture 100 wide in 3 frames gives 33-pixel frames
    // and leaves one column for unused().
    m_frame = m_horizontal ? QSize(picture.width() / m_count, picture.height())
                           : QSize(picture.width(), picture.height() / m_count);
}

QString FrameGeometry::statedLayout() const
{
    return m_hasDirection ? FrameGuess::layout(m_horizontal)
                          : QStringLiteral("\"%1\"").arg(m_direction);
}

QRect FrameGeometry::frame(int number) const
{
    if (!isAnimated() || number < 1 || number > m_count)
        return QRect();
    const int at = number - 1;
    return m_horizontal ? QRect(QPoint(at * m_frame.width(), 0), m_frame)
                        : QRect(QPoint(0, at * m_frame.height()), m_frame);
}

QRect FrameGeometry::frameOrPicture(int number) const
{
    return isAnimated() ? frame(number) : picture();
}

QVector<QRect> FrameGeometry::frames() const
{
    if (!isAnimated())
        return { picture() };
    QVector<QRect> all;
    all.reserve(m_count);
    for (int number = 1; number <= m_count; ++number)
        all << frame(number);
    return all;
}

QRect FrameGeometry::unused() const
{
    if (!isAnimated())
        return QRect();
    const QRect last = frame(m_count);
    // Runs from just past the last frame to the picture's far edge. With 33-pixel frames in 100
    // pixels, the last frame ends at x 98, so the rest covers x 99 to 99.
    const QRect rest = m_horizontal
            ? QRect(QPoint(last.right() + 1, 0), QPoint(m_picture.width() - 1, last.bottom()))
            : QRect(QPoint(0, last.bottom() + 1), QPoint(last.right(), m_picture.height() - 1));
    return rest.isValid() ? rest : QRect();
}
