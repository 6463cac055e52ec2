#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One run of skinmark-check, as a shell would start it.
struct CheckRun
{
    int status = -1; // the exit status; -1 when it crashed or did not end in time
    QString out;
    QString err;
};

class CheckProcess
{
public:
    // Runs the program in the folder, on the isolated settings store of the tests. A run still
    // going after the time limit is killed.
    static CheckRun run(const QString &workingFolder, const QStringList &arguments,
                        int timeLimitMs = 60000);
    // The first folder of a --json document, and its images.
    static QJsonObject firstFolder(const QString &json);
    static QJsonArray firstFolderImages(const QString &json);
    // The image of the first folder of a --json document that has the name, or an empty object.
    static QJsonObject jsonImage(const QString &json, const QString &name);
};
