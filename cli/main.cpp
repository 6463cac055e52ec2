#include "cli/checkcommand.h"
#include "version.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The editor's identity, so that --create-missing finds the editor's default values.
    QCoreApplication::setOrganizationName(QStringLiteral("Brackenfold"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(SKINMARK_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Skinmark Text Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKINMARK_VERSION));

    QTextStream out(stdout);
    QTextStream err(stderr);
    CheckCommand command(out, err);
    return command.run(QCoreApplication::arguments());
}
