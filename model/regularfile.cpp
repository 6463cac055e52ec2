#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

namespace {

// The system's reason for a refusal goes to failure, when it is given.
RegularFile::Status open(QFile &file, QIODevice::OpenMode mode, QString *failure = nullptr)
{
#ifdef Q_OS_UNIX
    // One look before the open, following links: a device is never opened, as opening some has
    // effects of its own.
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat target = {};
    if (::stat(path.constData(), &target) != 0) {
        if (failure)
            *failure = qt_error_string(ENOENT);
        return RegularFile::Missing;
    }
    if (!S_ISREG(target.st_mode))
        return RegularFile::NotRegular;

    // Without O_NONBLOCK, opening a FIFO waits for a writer, or a reader, that never comes.
    const int flags = mode.testFlag(QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    const int descriptor = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (failure)
            *failure = qt_error_string(error);
        return error == ENOENT ? RegularFile::Missing : RegularFile::Unreadable;
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return RegularFile::NotRegular;
    }
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        if (failure)
            *failure = file.errorString();
        return RegularFile::Unreadable;
    }
    return RegularFile::Opened;
#else
    const QFileInfo target(file.fileName());
    if (!target.exists()) {
        if (failure)
            *failure = qt_error_string(ENOENT);
        return RegularFile::Missing;
    }
    if (!target.isFile())
        return RegularFile::NotRegular;
    if (file.open(mode))
        return RegularFile::Opened;
    if (failure)
        *failure = file.errorString();
    return RegularFile::Unreadable;
#endif
}

} // namespace

RegularFile::Status RegularFile::openForReading(QFile &file)
{
    return open(file, QIODevice::ReadOnly);
}

RegularFile::Status RegularFile::openForUpdating(QFile &file, QString *failure)
{
    return open(file, QIODevice::ReadWrite | QIODevice::Unbuffered, failure);
}
