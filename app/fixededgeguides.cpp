#include "fixededgeguides.h"

#include "model/resizemargins.h"

QVector<QLineF> FixedEdgeGuides::lines(const ImageMetadata &record, const QVector<QRect> &frames)
{
    const QMargins margins = ResizeMargins::of(record);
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
        across(margins.top(), top + margins.top());
        across(margins.bottom(), bottom - margins.bottom());
        along(margins.left(), left + margins.left());
        along(margins.right(), right - margins.right());
    }
    return guides;
}
