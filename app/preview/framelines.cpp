#include "framelines.h"

#include "fixededgeguides.h"
#include "framegeometry.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

const QColor boundaryColour(0, 200, 255);
// Apart from the frame lines, the frame marker and both backgrounds.
const QColor guideColour(40, 220, 60);

} // namespace

FrameLines::FrameLines(const FrameGeometry &frames, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_picture(frames.picture())
    , m_first(frames.frameOrPicture(1))
    , m_count(frames.isAnimated() ? frames.count() : 1)
    , m_horizontal(frames.isHorizontal())
{
    setFlag(ItemUsesExtendedStyleOption);
}

FrameLines::FrameLines(const QRect &frame, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_picture(frame)
    , m_first(frame)
    , m_count(1)
    , m_horizontal(false)
{
    setFlag(ItemUsesExtendedStyleOption);
}

void FrameLines::setFixedMargins(const QMargins &fixed)
{
    m_fixed = fixed;
    update();
}

void FrameLines::setBoundariesShown(bool shown)
{
    m_boundaries = shown;
    update();
}

QRect FrameLines::frame(int number) const
{
    const int step = number - 1;
    return m_horizontal ? m_first.translated(step * m_first.width(), 0)
                        : m_first.translated(0, step * m_first.height());
}

std::pair<int, int> FrameLines::framesIn(const QRectF &area) const
{
    const qreal origin = m_horizontal ? m_first.x() : m_first.y();
    const qreal length = m_horizontal ? m_first.width() : m_first.height();
    const qreal start = m_horizontal ? area.left() : area.top();
    const qreal end = m_horizontal ? area.right() : area.bottom();
    // A picture without pixels has no frames to draw.
    if (length <= 0)
        return { 1, 0 };
    // In floating point and bounded before the cast: an area far off the picture stays in range.
    auto frameAt = [&](qreal at, int beyond) {
        const qreal number = std::floor((at - origin) / length) + 1 + beyond;
        return int(qBound<qreal>(1, number, m_count));
    };
    return { frameAt(start, -1), frameAt(end, 1) };
}

QVector<QLineF> FrameLines::boundaries(const QRectF &area) const
{
    QVector<QLineF> lines;
    if (!m_boundaries || m_count < 2)
        return lines;
    const auto [first, last] = framesIn(area);
    for (int number = qMax(2, first); number <= last; ++number) {
        const QPoint at = frame(number).topLeft();
        lines << (m_horizontal ? QLineF(at.x(), m_picture.top(), at.x(), m_picture.bottom() + 1)
                               : QLineF(m_picture.left(), at.y(), m_picture.right() + 1, at.y()));
    }
    return lines;
}

QVector<QLineF> FrameLines::guides(const QRectF &area) const
{
    if (m_fixed.isNull())
        return {};
    const auto [first, last] = framesIn(area);
    QVector<QRect> frames;
    for (int number = first; number <= last; ++number)
        frames << frame(number);
    return FixedEdgeGuides::lines(m_fixed, frames);
}

QPen FrameLines::boundaryPen()
{
    // Width 0 is a cosmetic pen: one pixel at any zoom.
    return QPen(boundaryColour, 0);
}

QPen FrameLines::guidePen()
{
    return QPen(guideColour, 0, Qt::DashLine);
}

QRectF FrameLines::boundingRect() const
{
    return m_picture;
}

void FrameLines::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // The guides under the frame lines; each line on its own, so that its dashes start at its
    // start.
    painter->setPen(guidePen());
    for (const QLineF &line : guides(option->exposedRect))
        painter->drawLine(line);
    painter->setPen(boundaryPen());
    for (const QLineF &line : boundaries(option->exposedRect))
        painter->drawLine(line);
}
