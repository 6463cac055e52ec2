#pragma once

#include <QCoreApplication>
#include <QFileInfoList>
#include <QJsonArray>
#include <QSharedPointer>
#include <QStringList>

class DefaultProperties;
class QTextStream;

// skinmark-check: reads pictures folders as the editor loads them and reports what Kontakt will get
// wrong, one diagnostic line per problem or one JSON document. Optionally writes the missing text
// files first.
class CheckCommand
{
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    enum ExitStatus { NothingFound = 0, ProblemsFound = 1, UsageError = 2 };

    CheckCommand(QTextStream &out, QTextStream &err);

    // What the one check of a folder rather than of an image looks for, after the image checks in
    // the help's list.
    static QString withoutImageDescription();

    // The arguments as main receives them, the program's name first.
    int run(const QStringList &arguments);

private:
    void checkFolder(const QString &folder, const QSharedPointer<DefaultProperties> &defaults);
    // Reports the temporaries an interrupted write left, or removes them with --fix; the paths
    // that remain.
    QJsonArray checkLeftTemporaries(const QString &folder, const QFileInfoList &temporaries);
    void report(const QString &path, const QString &problem);

    QTextStream &m_out;
    QTextStream &m_err;
    bool m_json = false;
    bool m_fix = false;
    bool m_verifyImages = false;
    bool m_guessFrames = false;
    int m_problemCount = 0;
    QJsonArray m_folders;
};
