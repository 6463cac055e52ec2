#include "applicationidentity.h"
#include "checkcommand.h"
#include "textencoding.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The editor's identity, so that --create-missing finds the editor's default values.
    ApplicationIdentity::apply();

    QTextStream out(stdout);
    QTextStream err(stderr);
    TextEncoding::useSystem(out);
    TextEncoding::useSystem(err);
    CheckCommand command(out, err);
    return command.run(QCoreApplication::arguments());
}
