#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>

class QPainter;
class QPixmap;

// Draws a picture at another size the way Kontakt resizes it: the four corners inside the fixed
// margins stay as they are, the edge bands between them stretch only along their length, and the
// middle stretches both ways. Scaling takes the nearest pixel, so no colour is made up.
class NineSlice
{
public:
    // Whether margins leave a source of this size a middle and fit into the size.
    static bool fits(const QSize &source, const QMargins &fixed, const QSize &size);
    // Paints the part frame of the picture at size from the painter's origin, scaled while drawing
    // so that no stretched copy is made; nothing when it does not fit.
    static void draw(QPainter *painter, const QPixmap &picture, const QRect &frame,
                     const QMargins &fixed, const QSize &size);
    // The same drawing as a picture of its own. Null when the margins do not fit.
    static QImage stretched(const QImage &source, const QMargins &fixed, const QSize &size);
};
