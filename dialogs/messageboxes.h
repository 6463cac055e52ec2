#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's About and Help boxes and the texts of its failure warnings.
class MessageBoxes
{
public:
    static QString aboutText();
    static QString helpText();
    static void showAbout();
    static void showHelp();

    // The first sentence, the failed files one per line (at most ten), and on Windows the hint
    // about the Program Files folder.
    static QString failureText(const QString &sentence, const QStringList &failedFiles);
};
