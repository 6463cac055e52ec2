/*
 * Draws one frame of a shared picture scaled with NineSlice to m_size, keeping the record's fixed
 * margins, with width and height handles beside its right and bottom edges. The constructor
 * gathers the fixed-edge findings for each direction the record may be resized in; that text is
 * shown whenever NineSlice::fits says the size cannot be drawn. setSize and setFrame go through
 * redraw, which rebuilds the guide lines and moves and shows the handles. Drags on the handles
 * reach sceneEventFilter, which emits sizeAsked with the size at the press plus the distance
 * moved, and leaves m_size alone until setSize is called.
 */
#include "stretchedframe.h"

#include "framelines.h"
#include "imagechecks.h"
#include "nineslice.h"
#include "resizemargins.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPen>

namespace {

// Handles keep their size on screen at any zoom.
const int handleLength = 24;
// Both lengths are device pixels, since the handles ignore the view's scaling.
const int handleThickness = 8;

} // namespace

StretchedFrame::StretchedFrame(const ImageMetadata &record, const QPixmap &picture,
                               const QRect &frame, bool guides, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_picture(picture)
    , m_frame(frame)
    , m_fixed(ResizeMargins::of(record))
    , m_guides(guides)
    , m_message(new QGraphicsSimpleTextItem(this))
    , m_widthHandle(addHandle(Qt::Horizontal))
    , m_heightHandle(addHandle(Qt::Vertical))
{
    // The words keep their size on screen at any zoom.
    m_message->setFlag(ItemIgnoresTransformations);

    QStringList problems;
    for (const Qt::Orientation axis : { Qt::Vertical, Qt::Horizontal }) {
        if (!ResizeMargins::resizable(record, axis))
            continue;
        // Only directions set here get a visible handle in redraw.
        m_resizable |= axis;
        for (const ImageFinding &finding : ImageChecks::fixedEdgeFindings(record, axis))
            problems << finding.text();
    }
    m_message->setText(problems.join(QLatin1Char('\n')));
    // Drags of the handles come here.
    setFiltersChildEvents(true);
}

QGraphicsRectItem *StretchedFrame::addHandle(Qt::Orientation direction)
{
    // Beside the edge, not over it: the edge pixels are what the maker looks at.
    const bool width = direction == Qt::Horizontal;
    // The rectangle starts one pixel past the item's origin, which redraw puts on the middle of
    // the matching edge.
    auto *handle = new QGraphicsRectItem(
            width ? QRectF(1, -handleLength / 2, handleThickness, handleLength)
                  : QRectF(-handleLength / 2, 1, handleLength, handleThickness),
            this);
    handle->setFlag(ItemIgnoresTransformations);
    handle->setPen(QPen(Qt::black, 0));
    handle->setBrush(Qt::white);
    handle->setCursor(width ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    handle->setToolTip(width ? tr("Drag to stretch the width") : tr("Drag to stretch the height"));
    return handle;
}

void StretchedFrame::setFrame(const QRect &frame)
{
    m_frame = frame;
    redraw();
}

void StretchedFrame::setSize(const QSize &size)
{
    if (size == m_size)
        return;
    m_size = size;
    redraw();
}

void StretchedFrame::redraw()
{
    prepareGeometryChange();
    m_message->setVisible(!isDrawn());

    // The old guide lines are thrown away and made again for the current size; on the first call
    // the pointer is null and the delete does nothing.
    delete m_guideLines;
    m_guideLines = nullptr;
    if (m_guides && isDrawn()) {
        m_guideLines = new FrameLines(QRect(QPoint(), m_size), this);
        m_guideLines->setFixedMargins(m_fixed);
        // Under the words and the handles.
        m_guideLines->stackBefore(m_message);
    }

    // Nothing to drag when the check's words stand in for the drawing.
    m_widthHandle->setVisible(isDrawn() && m_resizable.testFlag(Qt::Horizontal));
    m_heightHandle->setVisible(isDrawn() && m_resizable.testFlag(Qt::Vertical));
    // For a size of 200 x 100 the width handle sits at (200, 50) and the height handle at (100,
    // 100).
    m_widthHandle->setPos(m_size.width(), m_size.height() / 2.0);
    m_heightHandle->setPos(m_size.width() / 2.0, m_size.height());
    update();
}

bool StretchedFrame::isDrawn() const
{
    return NineSlice::fits(m_frame.size(), m_fixed, m_size);
}

QRectF StretchedFrame::boundingRect() const
{
    return QRectF(QPointF(), m_size);
}

void StretchedFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    NineSlice::draw(painter, m_picture, m_frame, m_fixed, m_size);
}

bool StretchedFrame::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    // Events of any other child pass through untouched.
    if (watched != m_widthHandle && watched != m_heightHandle)
        return false;
    // Only the mouse events below are QGraphicsSceneMouseEvents; hover events reach here too.
    const auto mouse = [event] {
        return static_cast<QGraphicsSceneMouseEvent *>(event);
    };
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        if (mouse()->button() != Qt::LeftButton)
            return false;
        m_dragged = watched;
        m_dragStart = mouse()->scenePos();
        m_sizeAtDragStart = m_size;
        return true;
    case QEvent::GraphicsSceneMouseMove: {
        if (m_dragged != watched)
            return false;
        // Scene units are picture pixels at any zoom.
        const QPointF moved = mouse()->scenePos() - m_dragStart;
        QSize asked = m_sizeAtDragStart;
        if (watched == m_widthHandle)
            asked.rwidth() += qRound(moved.x());
        else
            asked.rheight() += qRound(moved.y());
        // The size is not bounded here; whoever receives it decides what is allowed.
        emit sizeAsked(asked);
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease:
        // Any release ends the drag, so a later move without a new press is not taken.
        m_dragged = nullptr;
        return true;
    default:
        return false;
    }
}
