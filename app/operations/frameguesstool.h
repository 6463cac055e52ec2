#pragma once

#include <QObject>

class BulkProgress;
class PropTable;
class QAction;
class QWidget;

// Tools > Guess Frame Counts: guesses the frames of every image of the table off the window's
// thread, under a progress dialog with Cancel, lists those whose text file is missing or
// contradicted by a confident guess, and applies the rows the user keeps checked as one edit.
class FrameGuessTool : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FrameGuessTool)

public:
    // Runs when the action is triggered; the window owns it.
    FrameGuessTool(QAction *action, PropTable *table, QWidget *window);

    void run();

private:
    PropTable *m_table;
    QWidget *m_window;
    BulkProgress *m_progress;
};
