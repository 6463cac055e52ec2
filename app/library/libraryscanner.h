#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Finds the pictures folders below a root and counts each one's images and problems, on threads of
// its own, so that no tree, however deep, looped or unreadable, holds up the window. Results
// arrive as signals on the scanner's thread; those of a scan that was replaced never do.
class LibraryScanner : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LibraryScanner)

public:
    explicit LibraryScanner(QObject *parent = nullptr);
    // Stops the work and waits for it, which a stopped walk ends at once.
    ~LibraryScanner() override;

    // Stops a scan still running and starts one of root, which ends after limit folders when
    // limit is above 0.
    void scan(const QString &root, int limit = 0);
    void stop();

signals:
    void found(const QString &folder, int images, int problems);
    void refused(const QString &folder, const QString &reason);
    void finished();

private:
    QThreadPool m_threads;
    std::shared_ptr<std::atomic_bool> m_stop;
    // Tells the results of the current scan from those of one replaced.
    int m_scan = 0;
};
