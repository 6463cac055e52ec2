#pragma once

#include <QObject>

class PropTable;
class QWidget;

// Tools > Repair Text Files: gives every row whose text file can be repaired the values its maker
// meant, as one step that Undo takes back; Save then writes them. Works on the selected rows when
// more than one is selected, on the whole folder otherwise.
class RepairTextFiles : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(RepairTextFiles)

public:
    // The report opens over the window, which owns this.
    RepairTextFiles(PropTable *table, QWidget *window);

    void run();

private:
    PropTable *m_table;
    QWidget *m_window;
};
