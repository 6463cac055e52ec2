#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The program's About and Help boxes and the texts of its failure warnings.
class MessageBoxes
{
    Q_DECLARE_TR_FUNCTIONS(MessageBoxes)

public:
    static QString aboutText();
    static QString helpText();
    static void showAbout();
    static void showHelp();

    // The first sentence, on Windows the hint about the Program Files folder, and the fileList()
    // of the failed files.
    static QString failureText(const QString &sentence, const QStringList &failedFiles);
    // The files, as given, each on a line of its own: at most maxListed, then how many more.
    static QString fileList(const QStringList &files, int maxListed = 10);
};
