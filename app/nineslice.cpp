/*
 * Resizes a picture by cutting source and target alike into a three-by-three grid along the fixed
 * margins. Each source cell is then copied onto the target cell in the same row and column, scaled
 * by the nearest pixel only where the two sizes differ. Spans holds where each third of one axis
 * starts, so one definition serves the source and the target of both axes.
 */
#include "nineslice.h"

#include <QPainter>

namespace {

// The three spans of one axis: the fixed start, the middle, the fixed end.
struct Spans
{
    // For start 2, length 10 and end 3, the spans begin at 0, 2 and 7 and have sizes 2, 5 and 3;
    // the middle holds what the two fixed ends leave.
    Spans(int start, int length, int end)
        : starts{ 0, start, length - end }
        , length(length)
    { }
    int begin(int span) const { return starts[span]; }
    int size(int span) const { return (span < 2 ? starts[span + 1] : length) - starts[span]; }

    int starts[3];
    int length;
};

} // namespace

QImage NineSlice::stretched(const QImage &source, const QMargins &fixed, const QSize &size)
{
    const int fixedWidth = fixed.left() + fixed.right();
    const int fixedHeight = fixed.top() + fixed.bottom();
    // These checks keep every span's size at zero or above and give the source a middle of at
    // least one pixel. A size whose margins take its whole width or height leaves the target an
    // empty middle, which the loop skips.
    if (source.isNull() || fixed.left() < 0 || fixed.top() < 0 || fixed.right() < 0
        || fixed.bottom() < 0 || fixedWidth >= source.width() || fixedHeight >= source.height()
        || fixedWidth > size.width() || fixedHeight > size.height() || size.isEmpty())
        return QImage();

    const QImage picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent keeps any skipped cell transparent.
    result.fill(Qt::transparent);

    const Spans fromX(fixed.left(), picture.width(), fixed.right());
    const Spans fromY(fixed.top(), picture.height(), fixed.bottom());
    const Spans toX(fixed.left(), size.width(), fixed.right());
    const Spans toY(fixed.top(), size.height(), fixed.bottom());

    QPainter painter(&result);
    // Copy, not blend: transparent pixels of the picture stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QSize target(toX.size(column), toY.size(row));
            const QRect from(fromX.begin(column), fromY.begin(row), fromX.size(column),
                             fromY.size(row));
            // An empty target middle, as when the margins fill the size, draws nothing for that
            // row or column.
            if (target.isEmpty() || from.isEmpty())
                continue;
            QImage part = picture.copy(from);
            // Corners keep their size and are copied unscaled; only edges and the middle are
            // scaled.
            if (part.size() != target)
                part = part.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            painter.drawImage(QPoint(toX.begin(column), toY.begin(row)), part);
        }
    }
    return result;
}
