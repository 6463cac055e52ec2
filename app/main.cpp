#include "applicationidentity.h"
#include "commandline.h"
#include "qtchoices.h"
#include "skinmarktexteditor.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QtChoices::apply();
    ApplicationIdentity::apply();

    OpenTarget start;
    {
        // --help and --version must print on a machine without a display, where the widget
        // application could not start: the command line is read before it exists.
        QCoreApplication console(argc, argv);
        const CommandLine commandLine(QCoreApplication::arguments());
        std::fputs(qPrintable(commandLine.output()), stdout);
        std::fputs(qPrintable(commandLine.errors()), stderr);
        if (commandLine.exitsAtOnce())
            return commandLine.exitStatus();
        start = commandLine.startTarget();
    }

    QApplication application(argc, argv);
    SkinmarkTextEditor window(nullptr, start);
    window.show();
    return QApplication::exec();
}
