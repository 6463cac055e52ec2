#include "app/applicationidentity.h"
#include "app/commandline.h"
#include "app/highdpi.h"
#include "app/skinmarktexteditor.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    HighDpi::enableBeforeApplication();
    QApplication application(argc, argv);
    // --version prints the identity before any window exists.
    ApplicationIdentity::apply();

    const CommandLine commandLine(QCoreApplication::arguments());
    std::fputs(qPrintable(commandLine.output()), stdout);
    std::fputs(qPrintable(commandLine.errors()), stderr);
    if (commandLine.exitsAtOnce())
        return commandLine.exitStatus();

    SkinmarkTextEditor window(nullptr, commandLine.startPath());
    window.show();
    return QApplication::exec();
}
