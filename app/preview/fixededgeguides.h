#pragma once

#include <QLineF>
#include <QMargins>
#include <QRect>
#include <QVector>

class ImageMetadata;

// Where the fixed margins end inside each frame of an image: the lines between the pixels Kontakt
// keeps and the pixels it stretches, in the coordinates of the frames given.
class FixedEdgeGuides
{
public:
    // Per frame: Fixed Top, Fixed Bottom, Fixed Left, Fixed Right, each only when it keeps pixels
    // and ends inside the frame.
    static QVector<QLineF> lines(const ImageMetadata &record, const QVector<QRect> &frames);
    static QVector<QLineF> lines(const QMargins &fixed, const QVector<QRect> &frames);
};
