#include "strippixmapitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

StripPixmapItem::StripPixmapItem(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setTransformationMode(Qt::FastTransformation);
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void StripPixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Whole picture pixels, so that the part is scaled exactly as the whole would be.
    const QRect exposed = option->exposedRect.toAlignedRect().intersected(pixmap().rect());
    if (exposed.isEmpty())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(exposed, pixmap(), exposed);
}
