#include "testenvironment.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QTemporaryDir &settingsDir()
{
    static QTemporaryDir dir;
    return dir;
}

QSettings programSettings()
{
    return QSettings(QStringLiteral("Brackenfold"), QStringLiteral("Skinmark Text Editor"));
}

} // namespace

void TestEnvironment::isolate()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = settingsDir().path();
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat }) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder + QStringLiteral("/system"));
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Brackenfold"));
    QCoreApplication::setApplicationName(QStringLiteral("Skinmark Text Editor"));
}

QString TestEnvironment::settingsFolder()
{
    return settingsDir().path();
}

void TestEnvironment::clearSettings()
{
    programSettings().clear();
}

void TestEnvironment::seed(const QString &key, const QVariant &value)
{
    programSettings().setValue(key, value);
}

QVariant TestEnvironment::stored(const QString &key)
{
    return programSettings().value(key);
}

bool TestEnvironment::isStored(const QString &key)
{
    return programSettings().contains(key);
}
