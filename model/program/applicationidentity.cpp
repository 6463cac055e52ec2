/*
 * Sets the names and version that the default QSettings constructor uses to find the per-user
 * store, so call it before any QSettings is made.
 */
#include "applicationidentity.h"

#include "version.h"

#include <QCoreApplication>

void ApplicationIdentity::apply()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Brackenfold"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(SKINMARK_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Skinmark Text Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKINMARK_VERSION));
}
