/*
 * Renders the scene region from (0, 0) to the given size into a transparent ARGB image, one scene
 * unit per pixel, because the source and target rectangles are equal.
 */
#include "scenepicture.h"

#include <QGraphicsScene>
#include <QPainter>

QImage ScenePicture::rendered(QGraphicsScene *scene, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}
