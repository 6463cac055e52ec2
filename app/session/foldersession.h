#pragma once

#include "cellchange.h"
#include "folderidentity.h"
#include "foldersummary.h"
#include "opentarget.h"

#include <QFileInfoList>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class ImageMetadata;
class PropTable;
class QComboBox;
class QLabel;
class QWidget;
class UnsavedEdits;

// The pictures folder shown in the table: which one it is, the history of folders opened before,
// loading and refreshing it, and the summary of its counts under the table.
class FolderSession : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FolderSession)

public:
    // Dialogs and warnings open over the window, which owns the session.
    FolderSession(PropTable *table, QComboBox *history, QLabel *summary, UnsavedEdits *unsavedEdits,
                  QWidget *window);

    // Lists the stored history, then opens the start target (a folder, or a PNG whose folder opens
    // with it selected), or else the last folder when autoload is on.
    void start(const OpenTarget &target, bool autoLoad);

    QString folder() const { return m_folder; }
    void load(const QString &dir);
    void refresh();
    void browse();
    // Loads the folder of a path handed in from outside and selects its image, if it names one.
    void open(const OpenTarget &target);

    // False, after saying so, when the loaded folder has gone since it was loaded, or another
    // folder stands under its path.
    bool stillThere();

signals:
    // The table holds the rows of the folder, or of none.
    void loaded();
    // The counts of the folder as a load read it: its images, and its images and files with
    // problems.
    void counted(const QString &folder, int images, int problems);

private:
    // The records of the folder's images, with the counts of its other files.
    QList<QSharedPointer<ImageMetadata>> listAndRead(const QString &dir);
    void addToHistory(const QString &dir);
    void historyTextChanged(const QString &text);
    void selectImage(const QString &fileName);
    // Counts every row again after a load.
    void countSummary();
    // Counts the edited rows again.
    void updateSummary(const QVector<CellChange> &cells);
    // The summary under the table, with a link that removes the temporaries an interrupted write
    // left, when there are any.
    void showSummary();
    void removeLeftTemporaries();

    PropTable *m_table;
    QComboBox *m_history;
    QLabel *m_summaryLabel;
    UnsavedEdits *m_unsavedEdits;
    QWidget *m_window;
    QString m_folder;
    FolderIdentity m_identity;
    bool m_ignoreHistoryChange = false;
    FolderSummary m_summary;
    QFileInfoList m_leftTemporaries;
};
