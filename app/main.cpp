#include "app/skinmarktexteditor.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    SkinmarkTextEditor window;
    window.show();
    return QApplication::exec();
}
