#pragma once

#include <QImage>
#include <QMargins>
#include <QSize>

// Draws a picture at another size the way Kontakt resizes it: the four corners inside the fixed
// margins stay as they are, the edge bands between them stretch only along their length, and the
// middle stretches both ways. Scaling takes the nearest pixel, so no colour is made up.
class NineSlice
{
public:
    // Null when the margins leave the source no middle, or do not fit into the size.
    static QImage stretched(const QImage &source, const QMargins &fixed, const QSize &size);
};
