#include "fixededgeguides.h"

#include "resizemargins.h"

#include <QGraphicsLineItem>
#include <QPen>

namespace {

// Apart from the frame lines, the frame marker and both backgrounds.
const QColor guideColour(40, 220, 60);

} // namespace

QVector<QLineF> FixedEdgeGuides::lines(const ImageMetadata &record, const QVector<QRect> &frames)
{
    return lines(ResizeMargins::of(record), frames);
}

QVector<QLineF> FixedEdgeGuides::lines(const QMargins &fixed, const QVector<QRect> &frames)
{
    QVector<QLineF> guides;
    for (const QRect &frame : frames) {
        // Lines lie on pixel edges: a frame covers [x, x + width) and [y, y + height).
        const qreal left = frame.x();
        const qreal top = frame.y();
        const qreal right = left + frame.width();
        const qreal bottom = top + frame.height();
        auto across = [&](int margin, qreal at) {
            if (margin > 0 && margin < frame.height())
                guides << QLineF(left, at, right, at);
        };
        auto along = [&](int margin, qreal at) {
            if (margin > 0 && margin < frame.width())
                guides << QLineF(at, top, at, bottom);
        };
        across(fixed.top(), top + fixed.top());
        across(fixed.bottom(), bottom - fixed.bottom());
        along(fixed.left(), left + fixed.left());
        along(fixed.right(), right - fixed.right());
    }
    return guides;
}

void FixedEdgeGuides::addItems(const QVector<QLineF> &lines, QGraphicsItem *parent)
{
    // Width 0 is a cosmetic pen: one pixel at any zoom.
    const QPen pen(guideColour, 0, Qt::DashLine);
    for (const QLineF &line : lines)
        (new QGraphicsLineItem(line, parent))->setPen(pen);
}
