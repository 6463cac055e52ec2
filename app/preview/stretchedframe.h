#pragma once

#include <QGraphicsObject>
#include <QMargins>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QStringList>

class FrameLines;
class ImageMetadata;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// One frame drawn at a chosen size the way Kontakt resizes it, with the fixed-edge guides at their
// true size and handles on the right and bottom edges that resize it by dragging. When the fixed
// edges cannot work, it shows the check's words instead of a drawing.
class StretchedFrame : public QGraphicsObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StretchedFrame)

public:
    // Draws the part frame of the picture, which it shares: it keeps no copy of its own.
    StretchedFrame(const ImageMetadata &record, const QPixmap &picture, const QRect &frame,
                   bool guides, QGraphicsItem *parent = nullptr);

    void setFrame(const QRect &frame);
    const QPixmap &picture() const { return m_picture; }
    QSize size() const { return m_size; }
    void setSize(const QSize &size);
    // False while the check's words stand in for the drawing.
    bool isDrawn() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // A handle was dragged to this size; the item keeps its size until it is told otherwise.
    void sizeAsked(const QSize &size);

protected:
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    void redraw();
    QGraphicsRectItem *addHandle(Qt::Orientation direction);

    QPixmap m_picture;
    QRect m_frame;
    QSize m_size;
    QMargins m_fixed;
    Qt::Orientations m_resizable;
    bool m_guides;

    QGraphicsSimpleTextItem *m_message;
    QGraphicsRectItem *m_widthHandle;
    QGraphicsRectItem *m_heightHandle;

    FrameLines *m_guideLines = nullptr;
    QGraphicsItem *m_dragged = nullptr;
    QPointF m_dragStart;
    QSize m_sizeAtDragStart;
};
