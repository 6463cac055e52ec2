#pragma once

#include "opentarget.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The editor's own command line: "skinmark-text-editor [FOLDER]", --help and --version.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum ExitStatus { Success = 0, UsageError = 2 };

    // The arguments as the application object lists them, the program's name first.
    explicit CommandLine(const QStringList &arguments);

    // True when the program only prints and ends, with exitStatus().
    bool exitsAtOnce() const { return exits; }
    int exitStatus() const { return status; }
    // For standard output: the help or the version.
    QString output() const { return printed; }
    // For standard error: a usage error, or why the given path cannot be opened.
    QString errors() const { return complaints; }
    // A folder or PNG to open at start-up instead of the last folder; one that opens nothing when
    // none was given or it cannot be opened.
    OpenTarget startTarget() const { return target; }

private:
    bool exits = false;
    int status = Success;
    QString printed;
    QString complaints;
    OpenTarget target;
};
