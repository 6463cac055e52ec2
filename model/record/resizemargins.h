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
    // No margin is wider than this: wider than any picture the preview decodes, yet a frame's
    // position plus two margins stays within an int, wherever margins are added up.
    static constexpr int largest = 1 << 29;

    // The margins of the record's frames, each at most largest.
    static QMargins of(const ImageMetadata &record);
    // A Fixed value in pixels: 0 for a text that is no number, or a number below 0.
    static int pixels(const QString &text);
};
