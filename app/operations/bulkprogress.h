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
    // Told how many of all the steps are done; false once the user has cancelled.
    using Step = std::function<bool(int done, int steps)>;

    // The dialog covers the window.
    explicit BulkProgress(QWidget *window);

    int minimumDuration() const { return m_minimumDurationMs; }
    void setMinimumDuration(int ms) { m_minimumDurationMs = ms; }

    // Runs the work under the label. The work tells each step done to the function it is given,
    // and stops there when the answer is false.
    void run(const QString &label, const std::function<void(const Step &)> &work);

private:
    QWidget *m_window;
    int m_minimumDurationMs = 500;
};
