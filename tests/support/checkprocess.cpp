/*
 * Runs the command-line checker as a child process and picks data out of the JSON it prints. run
 * sets the child's config home to the tests' settings folder and collects its exit status and
 * output. firstFolder, firstFolderImages and jsonImage build on each other to reach one image
 * object.
 */
#include "checkprocess.h"

#include "testenvironment.h"

#include <QJsonDocument>
#include <QProcess>

CheckRun CheckProcess::run(const QString &workingFolder, const QStringList &arguments,
                           int timeLimitMs)
{
    CheckRun result;
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    // The child reads the same isolated settings store as the test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), TestEnvironment::settingsFolder());
    process.setProcessEnvironment(environment);
    // Starts the program at the checker path set when the tests are built.
    process.start(QStringLiteral(SKINMARK_CHECK_PATH), arguments);
    // On a timeout or a crash, the child is killed and waited for. The result is returned with
    // status -1 and no output.
    if (!process.waitForFinished(timeLimitMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // Both output streams are read only after the child has exited normally.
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QJsonObject CheckProcess::firstFolder(const QString &json)
{
    // Follows the path folders, then its first entry.
    return QJsonDocument::fromJson(json.toUtf8())
            .object()
            .value(QStringLiteral("folders"))
            .toArray()
            .first()
            .toObject();
}

QJsonArray CheckProcess::firstFolderImages(const QString &json)
{
    return firstFolder(json).value(QStringLiteral("images")).toArray();
}

QJsonObject CheckProcess::jsonImage(const QString &json, const QString &name)
{
    const QJsonArray images = firstFolderImages(json);
    // Returns the first image whose name matches, or an empty object when there is none.
    for (const QJsonValue &image : images) {
        if (image.toObject().value(QStringLiteral("name")).toString() == name)
            return image.toObject();
    }
    return QJsonObject();
}
