#pragma once

#include <QByteArray>
#include <QSemaphore>

#include <memory>

class QThread;

// Ends the test program with a message naming what hangs, when it is still running after its time
// limit: a blocked open() stops the event loop, so no QTRY or dialog timer would ever fire.
class Watchdog
{
    Q_DISABLE_COPY(Watchdog)

public:
    Watchdog(const QByteArray &what, int seconds);
    ~Watchdog();

private:
    QSemaphore finished;
    std::unique_ptr<QThread> thread;
};
