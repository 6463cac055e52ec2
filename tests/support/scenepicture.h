#pragma once

#include <QImage>
#include <QSize>

class QGraphicsScene;

// What a preview scene shows from its origin, drawn one scene unit per pixel on a transparent
// picture, so that tests can look at its pixels.
class ScenePicture
{
public:
    static QImage rendered(QGraphicsScene *scene, const QSize &size);
};
