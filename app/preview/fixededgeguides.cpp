/*
 * Turns fixed margins into guide lines, one set per frame; the record overload reads the margins
 * through ResizeMargins and passes them on.
 */
#include "fixededgeguides.h"

#include "resizemargins.h"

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
            // A zero margin keeps no pixels, and a margin as large as the frame would end outside
            // it, so neither gets a line; e.g. Fixed Top 4 in a frame at y 10 with height 20 gives
            // a line at y 14.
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
