#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Shows how far an operation over many files has come, in a window-modal dialog with Cancel, once
// it has run longer than minimumDuration(); a quick one shows nothing.
class BulkProgress : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BulkProgress)

public:
    // Told how many files are done; false once the user has cancelled.
    using Step = std::function<bool(int done)>;

    // The dialog covers the window.
    explicit BulkProgress(QWidget *window);

    int minimumDuration() const { return m_minimumDurationMs; }
    void setMinimumDuration(int ms) { m_minimumDurationMs = ms; }

    // Runs the work over total files under the label. The work tells each file done to the step it
    // is given, and stops after that file when the step answers false.
    void run(const QString &label, int total, const std::function<void(const Step &)> &work);

private:
    QWidget *m_window;
    int m_minimumDurationMs = 500;
};
