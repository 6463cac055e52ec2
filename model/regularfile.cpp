#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#    include <cerrno>
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

RegularFile::Status RegularFile::openForReading(QFile &file)
{
    const QFileInfo target(file.fileName());
    if (!target.exists())
        return Missing;
    if (!target.isFile())
        return NotRegular;

#ifdef Q_OS_UNIX
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? Missing : Unreadable;
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return NotRegular;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Unreadable;
    }
    return Opened;
#else
    return file.open(QIODevice::ReadOnly) ? Opened : Unreadable;
#endif
}
