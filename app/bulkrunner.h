#pragma once

#include <QObject>

class BulkProgress;
class Confirmations;
class FolderSession;
class PropTable;
class QWidget;
struct BulkOperation;

// Runs a bulk operation over the rows of the table: checks that the folder is still there, asks
// its question, shows the progress of its work and reports how it went.
class BulkRunner : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BulkRunner)

public:
    // Questions, progress and reports open over the window, which owns the runner.
    BulkRunner(PropTable *table, FolderSession *session, Confirmations *confirmations,
               QWidget *window);

    void run(const BulkOperation &operation);

private:
    void writeThenReload(const BulkOperation &operation);
    void editTable(const BulkOperation &operation);

    PropTable *m_table;
    FolderSession *m_session;
    Confirmations *m_confirmations;
    QWidget *m_window;
    BulkProgress *m_progress;
};
