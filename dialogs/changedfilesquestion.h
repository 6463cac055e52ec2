#pragma once

#include <QCoreApplication>
#include <QStringList>

class QWidget;

// What Save asks when text files whose rows were edited in the table have been changed on disk by
// another program since the folder was loaded.
class ChangedFilesQuestion
{
    Q_DECLARE_TR_FUNCTIONS(ChangedFilesQuestion)

public:
    enum Answer { Overwrite, Skip, Cancel };

    // The files as they are shown, one per line.
    static QString text(const QStringList &files);
    static Answer ask(const QStringList &files, QWidget *parent);
};
