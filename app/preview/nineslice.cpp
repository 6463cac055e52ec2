/*
 * Stretches a frame by nine slices. Spans splits one axis into the start margin, the middle and
 * the end margin, once for the source and once for the target. draw copies each of the nine source
 * cells into its target cell. fits guards both draw and stretched, so no span comes out negative.
 */
#include "nineslice.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The three spans of one axis: the fixed start, the middle, the fixed end.
struct Spans
{
    // e.g. start 4, length 20 and end 6 give starts 0, 4 and 14, and sizes 4, 10 and 6.
    Spans(int start, int length, int end)
        : starts{ 0, start, length - end }
        , length(length)
    { }
    int begin(int span) const { return starts[span]; }
    // The last span runs to length; each other span runs to the next start.
    int size(int span) const { return (span < 2 ? starts[span + 1] : length) - starts[span]; }

    int starts[3];
    int length;
};

} // namespace

bool NineSlice::fits(const QSize &source, const QMargins &fixed, const QSize &size)
{
    const int fixedWidth = fixed.left() + fixed.right();
    const int fixedHeight = fixed.top() + fixed.bottom();
    // The source must keep a middle of at least one pixel to stretch, while the target's middle
    // may be zero pixels wide.
    return !source.isEmpty() && fixed.left() >= 0 && fixed.top() >= 0 && fixed.right() >= 0
            && fixed.bottom() >= 0 && fixedWidth < source.width() && fixedHeight < source.height()
            && fixedWidth <= size.width() && fixedHeight <= size.height() && !size.isEmpty();
}

void NineSlice::draw(QPainter *painter, const QPixmap &picture, const QRect &frame,
                     const QMargins &fixed, const QSize &size)
{
    if (!fits(frame.size(), fixed, size))
        return;
    const Spans fromX(fixed.left(), frame.width(), fixed.right());
    const Spans fromY(fixed.top(), frame.height(), fixed.bottom());
    const Spans toX(fixed.left(), size.width(), fixed.right());
    const Spans toY(fixed.top(), size.height(), fixed.bottom());

    painter->save();
    // Nearest pixel, so stretched pixels are never blended.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect target(toX.begin(column), toY.begin(row), toX.size(column), toY.size(row));
            const QRect from(frame.x() + fromX.begin(column), frame.y() + fromY.begin(row),
                             fromX.size(column), fromY.size(row));
            // Empty cells are skipped, such as a zero margin or a target middle that the margins
            // fill entirely.
            if (!target.isEmpty() && !from.isEmpty())
                painter->drawPixmap(target, picture, from);
        }
    }
    painter->restore();
}

QImage NineSlice::stretched(const QImage &source, const QMargins &fixed, const QSize &size)
{
    if (!fits(source.size(), fixed, size))
        return QImage();
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // Copy, not blend: transparent pixels of the picture stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The whole source serves as the one frame.
    draw(&painter, QPixmap::fromImage(source), source.rect(), fixed, size);
    return result;
}
