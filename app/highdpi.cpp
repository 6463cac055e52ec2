#include "highdpi.h"

#include <QCoreApplication>

void HighDpi::enableBeforeApplication()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 always scales by the display's factor and keeps pixmaps sharp; Qt 5 has to be asked.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}
