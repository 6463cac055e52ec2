#pragma once

#include <QGraphicsPixmapItem>

// A picture item that paints only its exposed part, with sharp pixels at every zoom. Qt's own
// item hands the whole pixmap to the painter, and a strip longer than 32,767 pixels then misses
// the fast scaled copy: every step of a zoomed 128,000-pixel strip took several milliseconds.
class StripPixmapItem : public QGraphicsPixmapItem
{
public:
    StripPixmapItem(const QPixmap &pixmap, QGraphicsItem *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
