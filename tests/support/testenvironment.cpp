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
    // Qt 5.15's offscreen screen claims 100 dpi where Qt 6's claims 96; with high-DPI scaling on,
    // 100 dpi would scale every test window by 1.04. At 96 both majors draw at scale 1.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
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
