#pragma once

#include <QMargins>
#include <QString>

class ImageMetadata;

// The pixels at each edge of a frame that Kontakt keeps intact when it resizes an image. Only a
// direction the image may be resized in keeps any, and only a number above 0 keeps pixels.
class ResizeMargins
{
public:
    static bool resizable(const ImageMetadata &record, Qt::Orientation direction);
    static QMargins of(const ImageMetadata &record);
    // A Fixed value in pixels: 0 for a text that is no number, or a number below 0.
    static int pixels(const QString &text);
};
