#pragma once

#include "framegeometry.h"

#include <QGraphicsView>
#include <QSharedPointer>
#include <QWeakPointer>

class FrameLines;
class ImageMetadata;
class QAction;
class QGraphicsItem;
class QGraphicsRectItem;
class StretchedFrame;

// The picture of the details panel: the whole strip with the current frame marked, or one frame
// alone, at a zoom from 25 % to 1600 % with sharp pixels. The zoom counts device pixels: at 100 %
// one picture pixel is one pixel of the screen, whatever its scaling. It fills the scene it is
// given and is the only one to change it.
class PreviewView : public QGraphicsView
{
    Q_OBJECT
    Q_DISABLE_COPY(PreviewView)

public:
    explicit PreviewView(QWidget *parent = nullptr);
    ~PreviewView() override;

    // Shows a decoded picture of the record; a record other than the one shown starts at 100 %
    // and at its first frame. Fixed edges are dashed guides where the fixed margins end.
    void showPicture(const QSharedPointer<ImageMetadata> &record, const QPixmap &picture,
                     bool frameBoundaries, bool fixedEdges = false);
    void clearPicture();
    // Shows a sentence instead of a picture: why there is none.
    void showNotice(const QString &text);
    // Marks frame number over the strip and scrolls to it, or shows that frame alone.
    void showFrame(int number, bool singleFrame);
    // Draws the frame at this size the way Kontakt resizes it; an empty size shows the picture.
    void setStretch(const QSize &size);

    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // Fits what is shown, the strip or the one frame, into the view.
    void fitToView();

    QAction *zoomInAction() const { return m_zoomInAction; }
    QAction *zoomOutAction() const { return m_zoomOutAction; }
    QAction *actualSizeAction() const { return m_actualSizeAction; }
    QAction *fitAction() const { return m_fitAction; }

signals:
    void zoomChanged(int percent);
    // A handle of the stretched frame was dragged to ask for this size.
    void stretchAsked(const QSize &size);

protected:
    void wheelEvent(QWheelEvent *event) override;
    // The window's scaling is known, or has changed, once it is shown on a screen.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    QAction *addZoomAction(const QString &name, const QString &text, const QString &iconText,
                           const QList<QKeySequence> &shortcuts);
    QRectF shownRect() const;
    // Scales the view so that the zoom holds in device pixels.
    void applyZoom();

    QWeakPointer<ImageMetadata> m_record;
    QPixmap m_picture;
    bool m_fixedEdges = false;
    bool m_frameBoundaries = false;
    FrameGeometry m_frames;
    int m_frameNumber = 1;
    bool m_singleFrame = false;
    qreal m_zoom = 1;
    int m_wheelDelta = 0;

    // The picture's parent clips it to the frame shown alone.
    QGraphicsRectItem *m_clip = nullptr;
    // The frame lines and the guides, drawn for the part in sight only.
    FrameLines *m_lines = nullptr;
    // Marks drawn over the strip, hidden while one frame is shown alone.
    QGraphicsRectItem *m_overlay = nullptr;
    QGraphicsRectItem *m_marker = nullptr;
    // Stands in for the picture while stretching.
    StretchedFrame *m_stretched = nullptr;

    QAction *m_zoomInAction;
    QAction *m_zoomOutAction;
    QAction *m_actualSizeAction;
    QAction *m_fitAction;
};
