#include "testenvironment.h"

#include <QDir>
#include <QFile>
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

// The tests' screen is 800 x 600 points at 96 dpi, drawn at scale 1, whichever Qt runs them.
// Qt 5.15's offscreen screen is 800 x 600 at 100 dpi, which high-DPI scaling turns into a factor
// of 1.04; Qt 6's is 800 x 800, and it reads its screens from a file.
void useTheSameScreenOnBothMajors(const QString &folder)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString path = QDir(folder).filePath(QStringLiteral("offscreen.json"));
    QFile file(path);
    const QByteArray screens = R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 800,
            "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) != screens.size())
        qFatal("cannot write %s", qPrintable(path));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
#else
    Q_UNUSED(folder)
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
#endif
}

} // namespace

void TestEnvironment::isolate()
{
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = settingsDir().path();
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    // Removed text files go to a trash of the tests' own, never the user's: the data folder of
    // QStandardPaths' test mode is below the home folder.
    qputenv("HOME", QDir(folder).filePath(QStringLiteral("home")).toLocal8Bit());
    QDir().mkpath(dataFolder());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        useTheSameScreenOnBothMajors(folder);
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat }) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder + QStringLiteral("/system"));
    }
}

QString TestEnvironment::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString TestEnvironment::trashFiles()
{
    return dataFolder() + QStringLiteral("/Trash/files");
}

void TestEnvironment::emptyTrash()
{
    QDir(dataFolder() + QStringLiteral("/Trash")).removeRecursively();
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
