#pragma once

#include <QLineF>
#include <QList>
#include <QPen>
#include <QVector>

class QGraphicsScene;

// The frame lines (solid) or fixed-edge guides (dashed) a preview scene draws where it is shown,
// in scene coordinates and in a fixed order, with the pen of each.
class SceneLines
{
public:
    static QVector<QLineF> drawn(const QGraphicsScene *scene, Qt::PenStyle style);
    static QList<QPen> pens(const QGraphicsScene *scene, Qt::PenStyle style);
};
