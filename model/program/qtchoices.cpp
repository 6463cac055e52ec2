#include "qtchoices.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QtGlobal>

void QtChoices::apply()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Scaled by the screen's own factor, unrounded, as Qt 6 always is.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#else
    // Qt 6 refuses to decode more than 256 MB; the program's own limits decide instead, as on Qt 5.
    QImageReader::setAllocationLimit(0);
#endif
}
