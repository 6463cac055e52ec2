#pragma once

#include "bulkoperation.h"

#include <QObject>

class BulkProgress;
class Confirmations;
class FolderSession;
class PropTable;
class QWidget;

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

    // Whether the operation's own question is asked: not when the user has just chosen it in
    // another question.
    enum Asking { AskFirst, AlreadyAnswered };

    // True when the operation ran to its end and every file it touched took the change.
    bool run(const BulkOperation &operation, Asking asking = AskFirst);

private:
    bool writeThenReload(const BulkOperation &operation, Asking asking);
    bool editTable(const BulkOperation &operation);
    BulkOperation::Records recordsFor(const BulkOperation &operation) const;
    bool confirm(const BulkOperation &operation, const BulkOperation::Records &records);

    PropTable *m_table;
    FolderSession *m_session;
    Confirmations *m_confirmations;
    QWidget *m_window;
    BulkProgress *m_progress;
};
