/*
 * Shows a picture in a graphics scene with frame lines, guides, an overlay of the unused area, a
 * frame marker and zoom. showPicture rebuilds the scene: a clipping rect holds the StripPixmapItem
 * and the FrameLines, and for an animated strip an overlay holds the unused tint and the marker.
 * showFrame then either marks one frame of the whole strip or clips to that frame alone.
 * setStretch swaps the clip for a StretchedFrame of a given size. Zoom counts device pixels per
 * picture pixel, and the transform divides it by the device pixel ratio, so 100 % shows one
 * picture pixel on one physical pixel.
 */
#include "previewview.h"

#include "framelines.h"
#include "imagemetadata.h"
#include "resizemargins.h"
#include "stretchedframe.h"
#include "strippixmapitem.h"

#include <QAction>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

// Whole multiples above 100 % keep every picture pixel a square of equal pixels.
const qreal zoomSteps[] = { 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1, 2, 3, 4, 6, 8, 12, 16 };
// These bounds apply in setZoom, so zoomIn and zoomOut stop at them.
const qreal smallestZoom = zoomSteps[0];
const qreal largestZoom = zoomSteps[std::size(zoomSteps) - 1];
// Fit lands between steps; a step this close to the zoom counts as the zoom itself.
const qreal sameZoom = 1e-6;
// One notch of a standard wheel, in angleDelta units.
const int wheelStep = 120;

const QColor markerColour(255, 190, 0);
const QColor unusedTint(255, 0, 0, 90);
const QColor unusedHatch(0, 0, 0, 150);
// Around a frame shown alone, so that its edges show where its pixels are transparent.
const QColor outsideFrameShade(0, 0, 0, 50);
// Room beyond a stretched frame for its handles.
const qreal handleRoom = 16;

// A cosmetic pen stays one pixel wide at any zoom.
QPen cosmeticPen(const QColor &colour)
{
    return QPen(colour, 0);
}

// An item without an outline, used here for clipping, for grouping and for filled areas.
QGraphicsRectItem *invisibleRect(const QRectF &rect, QGraphicsItem *parent = nullptr)
{
    auto *item = new QGraphicsRectItem(rect, parent);
    item->setPen(Qt::NoPen);
    return item;
}

} // namespace

PreviewView::PreviewView(QWidget *parent)
    : QGraphicsView(parent)
    , m_zoomInAction(
              addZoomAction(QStringLiteral("zoomInAction"), tr("Zoom In"), QStringLiteral("+"),
                            { QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal) }))
    , m_zoomOutAction(addZoomAction(QStringLiteral("zoomOutAction"), tr("Zoom Out"),
                                    QString(QChar(0x2212)), { QKeySequence::ZoomOut }))
    , m_actualSizeAction(addZoomAction(QStringLiteral("actualSizeAction"), tr("Actual Size"),
                                       QStringLiteral("100 %"),
                                       { QKeySequence(Qt::CTRL | Qt::Key_0) }))
    , m_fitAction(addZoomAction(QStringLiteral("fitAction"), tr("Fit"), tr("Fit"), {}))
{
    // Zooming keeps the scene point under the mouse in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    connect(m_zoomInAction, &QAction::triggered, this, &PreviewView::zoomIn);
    connect(m_zoomOutAction, &QAction::triggered, this, &PreviewView::zoomOut);
    connect(m_actualSizeAction, &QAction::triggered, this, [this] { setZoom(1); });
    connect(m_fitAction, &QAction::triggered, this, &PreviewView::fitToView);
    m_fitAction->setToolTip(tr("Fits the strip, or the one frame, into the view"));
}

PreviewView::~PreviewView() = default;

QAction *PreviewView::addZoomAction(const QString &name, const QString &text,
                                    const QString &iconText, const QList<QKeySequence> &shortcuts)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setIconText(iconText);
    action->setShortcuts(shortcuts);
    if (!shortcuts.isEmpty()) {
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
                text, shortcuts.first().toString(QKeySequence::NativeText)));
    }
    // Window-wide, but only while a picture is on show: a disabled or hidden view takes no keys.
    addAction(action);
    return action;
}

void PreviewView::showPicture(const QSharedPointer<ImageMetadata> &record, const QPixmap &picture,
                              bool frameBoundaries, bool fixedEdges)
{
    // Worked out before clearPicture empties m_record; the same record keeps its frame and its
    // zoom.
    const bool sameRecord = record && m_record.toStrongRef() == record;
    clearPicture();
    // Without a scene nothing is shown, but the old state is still cleared.
    if (!scene())
        return;
    m_record = record;
    m_picture = picture;
    m_fixedEdges = fixedEdges;
    // A null record leaves m_frames as clearPicture reset it.
    if (record)
        m_frames = FrameGeometry(*record, picture.size());

    const QRectF whole(picture.rect());
    scene()->setSceneRect(whole);
    m_clip = invisibleRect(whole);
    // Clipping to this rect lets showFrame show one frame alone by shrinking the rect.
    m_clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    scene()->addItem(m_clip);
    new StripPixmapItem(picture, m_clip);
    // Under the clip, so that a frame shown alone shows its own guides only.
    m_lines = new FrameLines(m_frames, m_clip);
    if (fixedEdges && record)
        m_lines->setFixedMargins(ResizeMargins::of(*record));
    m_frameBoundaries = frameBoundaries;

    if (m_frames.isAnimated()) {
        // Has no contents of its own and only groups the tint and the marker, so one setVisible
        // hides both.
        m_overlay = invisibleRect(QRectF());
        m_overlay->setFlag(QGraphicsItem::ItemHasNoContents);
        scene()->addItem(m_overlay);
        const QRect unused = m_frames.unused();
        if (!unused.isEmpty()) {
            // Two layers over the same area: the tint, with the hatch drawn over it.
            invisibleRect(unused, m_overlay)->setBrush(unusedTint);
            invisibleRect(unused, m_overlay)->setBrush(QBrush(unusedHatch, Qt::BDiagPattern));
        }
        m_marker = new QGraphicsRectItem(m_overlay);
        m_marker->setPen(cosmeticPen(markerColour));
    }

    if (!sameRecord) {
        m_frameNumber = 1;
        // Only another record goes back to frame 1 and 100 %; for the same record, showFrame
        // clamps the kept frame number again.
        setZoom(1);
    }
    showFrame(m_frameNumber, m_singleFrame);
}

void PreviewView::clearPicture()
{
    // Deletes every item in the scene, the stretched frame included, so the pointers below are
    // reset instead of left dangling.
    if (scene())
        scene()->clear();
    m_clip = nullptr;
    m_lines = nullptr;
    m_overlay = nullptr;
    m_marker = nullptr;
    m_stretched = nullptr;
    m_record.clear();
    m_picture = QPixmap();
    // Undoes the top-left alignment that stretching sets.
    setAlignment(Qt::AlignCenter);
    m_frames = FrameGeometry();
    setSceneRect(QRectF());
}

void PreviewView::showNotice(const QString &text)
{
    clearPicture();
    if (!scene())
        return;
    setZoom(1);
    scene()->setSceneRect(scene()->addSimpleText(text)->boundingRect());
}

void PreviewView::showFrame(int number, bool singleFrame)
{
    m_singleFrame = singleFrame;
    // The single-frame choice is kept even without a strip, so the next showPicture uses it.
    if (!m_clip || !m_frames.isAnimated())
        return;
    // e.g. frame 12 of a strip cut to 8 frames shows frame 8.
    m_frameNumber = qBound(1, number, m_frames.count());
    if (m_stretched) {
        // While stretching, only the stretched frame follows the number; the clip and the marker
        // catch up when stretching ends.
        m_stretched->setFrame(m_frames.frameOrPicture(m_frameNumber));
        return;
    }
    const QRect frame = m_frames.frame(m_frameNumber);
    m_marker->setRect(frame);
    m_overlay->setVisible(!singleFrame);
    m_lines->setBoundariesShown(m_frameBoundaries && !singleFrame);
    // A frame shown alone clips to its own rectangle, so the other frames and their guides are not
    // drawn.
    m_clip->setRect(singleFrame ? frame : m_frames.picture());
    // The view's own rectangle: the scene keeps the whole picture's.
    setSceneRect(singleFrame ? QRectF(frame) : QRectF());
    if (!singleFrame)
        centerOn(QRectF(frame).center());
}

void PreviewView::setZoom(qreal zoom)
{
    const qreal bounded = qBound(smallestZoom, zoom, largestZoom);
    // Changes smaller than sameZoom neither transform the view nor emit anything.
    if (qAbs(bounded - m_zoom) < sameZoom)
        return;
    m_zoom = bounded;
    applyZoom();
    // Reported in whole percent: a zoom of 1/3 gives 33.
    emit zoomChanged(qRound(m_zoom * 100));
}

void PreviewView::applyZoom()
{
    // e.g. zoom 2 on a screen with ratio 2 gives scale 1, which is two device pixels per picture
    // pixel.
    const qreal scale = m_zoom / devicePixelRatioF();
    setTransform(QTransform::fromScale(scale, scale));
}

void PreviewView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    // The ratio may only be known once the view is on screen, so the transform is set again.
    applyZoom();
}

void PreviewView::changeEvent(QEvent *event)
{
    QGraphicsView::changeEvent(event);
    // Sent, among others, when the window moves to a screen of another scaling.
    if (event->type() == QEvent::ScreenChangeInternal)
        applyZoom();
}

void PreviewView::zoomIn()
{
    const auto next = std::find_if(std::begin(zoomSteps), std::end(zoomSteps),
                                   [this](qreal step) { return step > m_zoom + sameZoom; });
    if (next != std::end(zoomSteps))
        setZoom(*next);
}

void PreviewView::zoomOut()
{
    const auto previous = std::find_if(std::rbegin(zoomSteps), std::rend(zoomSteps),
                                       [this](qreal step) { return step < m_zoom - sameZoom; });
    if (previous != std::rend(zoomSteps))
        setZoom(*previous);
}

void PreviewView::setStretch(const QSize &size)
{
    const QSharedPointer<ImageMetadata> record = m_record.toStrongRef();
    // Nothing is stretched without a picture, or once the record is gone.
    if (!m_clip || !record)
        return;
    const bool stretching = !size.isEmpty();
    // The plain picture is hidden rather than removed, and shows again when the size is empty.
    m_clip->setVisible(!stretching);
    if (m_overlay)
        m_overlay->setVisible(!stretching && !m_singleFrame);
    // The frame grows from a fixed corner, so that a handle stays under the mouse.
    setAlignment(stretching ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    if (!stretching) {
        // Deleting the item also takes it out of the scene; showFrame then restores the clip and
        // the marker for the current frame.
        delete m_stretched;
        m_stretched = nullptr;
        setSceneRect(QRectF());
        showFrame(m_frameNumber, m_singleFrame);
        return;
    }
    if (!m_stretched) {
        // Created once and only resized after that, starting from the rectangle frameOrPicture
        // gives for the current frame.
        m_stretched = new StretchedFrame(*record, m_picture, m_frames.frameOrPicture(m_frameNumber),
                                         m_fixedEdges);
        connect(m_stretched, &StretchedFrame::sizeAsked, this, &PreviewView::stretchAsked);
        scene()->addItem(m_stretched);
    }
    m_stretched->setSize(size);
    // e.g. a size of 100 x 40 gives a scene rect of 116 x 56.
    setSceneRect(QRectF(QPointF(), size).adjusted(0, 0, handleRoom, handleRoom));
}

QRectF PreviewView::shownRect() const
{
    // With the room for the handles, so that they stay in reach.
    if (m_stretched)
        return sceneRect();
    // A frame shown alone is fitted by its own rectangle, not the strip's.
    if (m_singleFrame && m_frames.isAnimated())
        return m_frames.frame(m_frameNumber);
    return scene() ? scene()->sceneRect() : QRectF();
}

void PreviewView::fitToView()
{
    const QRectF shown = shownRect();
    if (shown.isEmpty())
        return;
    // In device pixels, to match the zoom's units: a 500-pixel viewport at ratio 2 and a frame 250
    // pixels wide give zoom 4.
    const QSizeF room = maximumViewportSize() * devicePixelRatioF();
    // The smaller ratio keeps both sides inside the view; setZoom then bounds it to the steps'
    // range.
    setZoom(qMin(room.width() / shown.width(), room.height() / shown.height()));
    centerOn(shown.center());
}

void PreviewView::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsView::drawBackground(painter, rect);
    if (m_stretched || !m_singleFrame || !m_frames.isAnimated())
        return;
    QPainterPath outside;
    outside.addRect(rect);
    // The path fills with the odd-even rule by default, so the frame's rectangle stays a hole in
    // the shade.
    outside.addRect(m_frames.frame(m_frameNumber));
    painter->fillPath(outside, outsideFrameShade);
}

void PreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Fine-grained wheels and touchpads send parts of a step; whole steps zoom.
    m_wheelDelta += event->angleDelta().y();
    // Parts are carried over to the next event; e.g. deltas of 60 and 60 zoom in once, and 180
    // zooms in once and keeps 60.
    for (; m_wheelDelta >= wheelStep; m_wheelDelta -= wheelStep)
        zoomIn();
    for (; m_wheelDelta <= -wheelStep; m_wheelDelta += wheelStep)
        zoomOut();
    // Ctrl with the wheel never scrolls the view.
    event->accept();
}
