/*
 * Collects the lines that the visible FrameLines items of a scene draw, either the solid
 * boundaries or the dashed guides, maps each line into scene coordinates and sorts them by their
 * end points. drawn() and pens() both call the same helper, so the two lists they return line up
 * index for index. Each call walks the scene's items anew.
 */
#include "scenelines.h"

#include "framelines.h"

#include <QGraphicsScene>

#include <algorithm>
#include <tuple>

namespace {

// The lines of every shown item of the style, each with the pen that draws it.
QVector<std::pair<QLineF, QPen>> penned(const QGraphicsScene *scene, Qt::PenStyle style)
{
    QVector<std::pair<QLineF, QPen>> lines;
    for (QGraphicsItem *item : scene->items()) {
        const auto *frameLines = qgraphicsitem_cast<FrameLines *>(item);
        if (!frameLines || !frameLines->isVisible())
            continue;
        // Any style other than Qt::DashLine selects the boundaries and the boundary pen, so
        // Qt::SolidLine and every other style give the same lines.
        const bool dashed = style == Qt::DashLine;
        const QPen pen = dashed ? FrameLines::guidePen() : FrameLines::boundaryPen();
        const QRectF all = frameLines->boundingRect();
        for (const QLineF &line : dashed ? frameLines->guides(all) : frameLines->boundaries(all)) {
            lines.append(
                    { QLineF(frameLines->mapToScene(line.p1()), frameLines->mapToScene(line.p2())),
                      pen });
        }
    }
    // Sorting by the end-point coordinates makes the order independent of the scene's item
    // stacking order, so tests can compare against fixed lists.
    std::sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) {
        return std::make_tuple(a.first.x1(), a.first.y1(), a.first.x2(), a.first.y2())
                < std::make_tuple(b.first.x1(), b.first.y1(), b.first.x2(), b.first.y2());
    });
    return lines;
}

} // namespace

QVector<QLineF> SceneLines::drawn(const QGraphicsScene *scene, Qt::PenStyle style)
{
    QVector<QLineF> lines;
    for (const auto &line : penned(scene, style))
        lines << line.first;
    return lines;
}

QList<QPen> SceneLines::pens(const QGraphicsScene *scene, Qt::PenStyle style)
{
    QList<QPen> pens;
    for (const auto &line : penned(scene, style))
        pens << line.second;
    return pens;
}
