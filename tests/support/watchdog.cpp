/*
 * Starts a thread that waits up to the limit on the semaphore and ends the whole program with
 * qFatal if the destructor has not released the semaphore by then.
 */
#include "watchdog.h"

#include <QThread>

Watchdog::Watchdog(const QByteArray &what, int seconds)
    : thread(QThread::create([this, what, seconds] {
        if (!finished.tryAcquire(1, seconds * 1000))
            qFatal("%s is still running after %d s: it hangs", what.constData(), seconds);
    }))
{
    thread->start();
}

Watchdog::~Watchdog()
{
    // Releasing before wait() lets the thread's tryAcquire succeed at once, so destruction does
    // not block for the full limit.
    finished.release();
    thread->wait();
}
