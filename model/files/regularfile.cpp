#include "regularfile.h"

#include "textencoding.h"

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
    const QByteArray path = TextEncoding::encodeFileName(file.fileName());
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

#ifdef Q_OS_UNIX
// Opens the file for RegularFile::read() with the looks it asks for: the descriptor, or -1 with
// the status and whether a refused link stood there.
int openToRead(const QByteArray &name, RegularFile::Links links, RegularFile::Look look,
               RegularFile::Contents *contents)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int descriptor = -1;
    // A listing's look will do for a plain file. Whatever took its place since and cannot be
    // opened, a link or a socket, is looked at as any other file.
    if (look == RegularFile::ListedPlainFile)
        descriptor = ::open(name.constData(), flags | O_NOFOLLOW);
    if (look == RegularFile::LookFirst || (descriptor < 0 && errno != ENOENT)) {
        struct stat target = {};
        if ((links == RegularFile::FollowLinks ? ::stat(name.constData(), &target)
                                               : ::lstat(name.constData(), &target))
            != 0)
            return -1;
        contents->link = S_ISLNK(target.st_mode);
        if (!S_ISREG(target.st_mode)) {
            contents->status = RegularFile::NotRegular;
            return -1;
        }
        // A link put in the file's place after the look is refused by the open.
        descriptor = ::open(name.constData(),
                            flags | (links == RegularFile::RefuseLinks ? O_NOFOLLOW : 0));
    }
    if (descriptor < 0) {
        contents->link = links == RegularFile::RefuseLinks && errno == ELOOP;
        contents->status = contents->link ? RegularFile::NotRegular
                : errno == ENOENT         ? RegularFile::Missing
                                          : RegularFile::Unreadable;
    }
    return descriptor;
}

// The size and modification time of what was opened; false, refused, for anything but a regular
// file.
bool lookAtOpened(int descriptor, RegularFile::Contents *contents)
{
    struct stat opened = {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        contents->status = RegularFile::NotRegular;
        return false;
    }
    contents->status = RegularFile::Opened;
    contents->size = opened.st_size;
#    ifdef Q_OS_DARWIN
    const timespec modified = opened.st_mtimespec;
#    else
    const timespec modified = opened.st_mtim;
#    endif
    contents->modifiedMs = qint64(modified.tv_sec) * 1000 + modified.tv_nsec / 1000000;
    return true;
}

// Reads at most maxBytes of the opened file into the contents; a read that fails leaves no bytes
// and the file unreadable.
void readUpTo(int descriptor, qint64 maxBytes, RegularFile::Contents *contents)
{
    // One byte more than the file holds, so that a single read also finds its end.
    QByteArray &bytes = contents->bytes;
    bytes.resize(int(qBound<qint64>(1, contents->size + 1, maxBytes)));
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t count = ::read(descriptor, bytes.data() + got, size_t(bytes.size() - got));
        if (count < 0 && errno == EINTR)
            continue;
        // A read that fails is no empty file.
        if (count < 0) {
            bytes.clear();
            contents->status = RegularFile::Unreadable;
            return;
        }
        got += count;
        if (count == 0 || (got >= contents->size && got < bytes.size()))
            break;
        // The file grew since it was looked at.
        if (got == bytes.size() && got < maxBytes)
            bytes.resize(int(qMin(maxBytes, got * 2)));
    }
    bytes.resize(int(got));
}
#endif

} // namespace

RegularFile::Status RegularFile::openForReading(QFile &file)
{
    return open(file, QIODevice::ReadOnly);
}

RegularFile::Status RegularFile::openForUpdating(QFile &file, QString *failure)
{
    return open(file, QIODevice::ReadWrite | QIODevice::Unbuffered, failure);
}

RegularFile::Contents RegularFile::read(const QString &path, qint64 maxBytes, Links links,
                                        Look look)
{
    Contents contents;
#ifdef Q_OS_UNIX
    // The same looks as open(), one call each: the look before the open, the open, and a look at
    // what was opened, which gives size and time too.
    const int descriptor = openToRead(TextEncoding::encodeFileName(path), links, look, &contents);
    if (descriptor < 0)
        return contents;
    if (lookAtOpened(descriptor, &contents))
        readUpTo(descriptor, maxBytes, &contents);
    ::close(descriptor);
#else
    Q_UNUSED(look)
    if (links == RefuseLinks && QFileInfo(path).isSymLink()) {
        contents.link = true;
        contents.status = NotRegular;
        return contents;
    }
    QFile file(path);
    contents.status = openForReading(file);
    if (contents.status != Opened)
        return contents;
    contents.size = file.size();
    contents.modifiedMs = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    contents.bytes = file.read(maxBytes);
#endif
    return contents;
}
