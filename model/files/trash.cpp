#include "trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#    define SKINMARK_HOME_TRASH
#    include <cerrno>
#    include <cstring>
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

#ifdef SKINMARK_HOME_TRASH

namespace {

// A trash that holds this many files of one name is refused rather than searched for ever.
const int trashNameAttempts = 100;

QString homeTrash()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/Trash");
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A descriptor of a folder that closes itself.
class FolderHandle
{
public:
    FolderHandle() = default;
    explicit FolderHandle(int descriptor)
        : m_descriptor(descriptor)
    { }
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;
    FolderHandle &operator=(FolderHandle &&other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~FolderHandle()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int descriptor() const { return m_descriptor; }
    bool isOpen() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

// The home trash's folders, each opened without following a link: a link planted as the trash or
// as one of its parts would send the files and their records wherever it points.
struct TrashFolders
{
    FolderHandle files;
    FolderHandle info;
    dev_t device = 0;
};

// Opens a folder below parent (or the path itself when parent is AT_FDCWD), making it when it is
// missing and create is set; a link or anything else that is no folder is refused.
FolderHandle openFolder(int parent, const QByteArray &name, const QString &shown, bool create,
                        QString *failure)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::openat(parent, name.constData(), flags);
    if (descriptor < 0 && errno == ENOENT && create
        && (::mkdirat(parent, name.constData(), 0700) == 0 || errno == EEXIST))
        descriptor = ::openat(parent, name.constData(), flags);
    if (descriptor < 0) {
        *failure = errno == ELOOP || errno == ENOTDIR
                ? Trash::tr("%1 is not a folder.").arg(QDir::toNativeSeparators(shown))
                : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(shown), systemError());
        return FolderHandle();
    }
    return FolderHandle(descriptor);
}

// The trash as it stands, or made where it is missing; a trash the program cannot write into
// through real folders is no trash.
bool openTrash(TrashFolders *trash, bool create, QString *failure)
{
    if (!QFileInfo(QFileInfo(homeTrash()).path()).isDir()) {
        *failure = Trash::tr("There is no data folder to keep a trash in.");
        return false;
    }
    const QString path = homeTrash();
    const FolderHandle root = openFolder(AT_FDCWD, QFile::encodeName(path), path, create, failure);
    if (!root.isOpen())
        return false;
    trash->files = openFolder(root.descriptor(), "files", path + QStringLiteral("/files"), create,
                              failure);
    trash->info =
            openFolder(root.descriptor(), "info", path + QStringLiteral("/info"), create, failure);
    struct stat files;
    if (!trash->files.isOpen() || !trash->info.isOpen()
        || ::fstat(trash->files.descriptor(), &files) != 0)
        return false;
    if (::faccessat(trash->files.descriptor(), ".", W_OK | X_OK, 0) != 0
        || ::faccessat(trash->info.descriptor(), ".", W_OK | X_OK, 0) != 0) {
        *failure = Trash::tr("The trash cannot be written to.");
        return false;
    }
    trash->device = files.st_dev;
    return true;
}

enum class FolderState { Missing, Usable, Unusable };

// A real folder that the program can write into is usable; a link, a file, or a folder it cannot
// write into is not.
FolderState stateOf(const QByteArray &path)
{
    struct stat standing;
    if (::lstat(path.constData(), &standing) != 0)
        return errno == ENOENT ? FolderState::Missing : FolderState::Unusable;
    return S_ISDIR(standing.st_mode) && ::access(path.constData(), W_OK | X_OK) == 0
            ? FolderState::Usable
            : FolderState::Unusable;
}

// The name the file takes in the trash: its own, or with a number before its suffix when that is
// taken.
QByteArray trashName(const QFileInfo &file, int attempt)
{
    if (attempt == 0)
        return QFile::encodeName(file.fileName());
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() ? file.fileName() : file.completeBaseName();
    return QFile::encodeName(
            suffix.isEmpty() ? QStringLiteral("%1.%2").arg(base).arg(attempt)
                             : QStringLiteral("%1.%2.%3").arg(base).arg(attempt).arg(suffix));
}

bool writeAll(int descriptor, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t step =
                ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Moves into the trash's files folder without replacing anything that stands there.
int renameWithoutReplacing(const QByteArray &from, int folder, const QByteArray &name)
{
#    ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#    endif
    struct stat standing;
    if (::fstatat(folder, name.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::renameat(AT_FDCWD, from.constData(), folder, name.constData());
}

} // namespace

bool Trash::isAvailable(const QString &folder)
{
    // Looked at only: the first move into the trash makes what is missing of it.
    const QString trash = homeTrash();
    const QString data = QFileInfo(trash).path();
    struct stat dataFolder;
    struct stat filesFolder;
    if (!QFileInfo(data).isDir() || ::stat(QFile::encodeName(data).constData(), &dataFolder) != 0
        || ::stat(QFile::encodeName(folder).constData(), &filesFolder) != 0
        || dataFolder.st_dev != filesFolder.st_dev)
        return false;
    bool parentTakesFolders = ::access(QFile::encodeName(data).constData(), W_OK | X_OK) == 0;
    for (const QString &folder :
         { trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info") }) {
        switch (stateOf(QFile::encodeName(folder))) {
        case FolderState::Missing:
            if (!parentTakesFolders)
                return false;
            break;
        case FolderState::Usable:
            parentTakesFolders = true;
            break;
        case FolderState::Unusable:
            return false;
        }
    }
    return true;
}

bool Trash::move(const QString &path, QString *failure)
{
    TrashFolders trash;
    QString why;
    if (!openTrash(&trash, true, &why)) {
        *failure = tr("There is no usable trash: %1").arg(why);
        return false;
    }
    const QByteArray from = QFile::encodeName(path);
    struct stat file;
    if (::lstat(from.constData(), &file) != 0) {
        *failure = systemError();
        return false;
    }
    if (file.st_dev != trash.device) {
        *failure = tr("The trash is on another file system.");
        return false;
    }
    // The record names the file's folder by its absolute path, percent-encoded as the trash's
    // specification asks, so that no character of a name can forge a line of it.
    const QFileInfo info(path);
    const QByteArray record = "[Trash Info]\nPath="
            + QFile::encodeName(QDir::cleanPath(info.absoluteFilePath())).toPercentEncoding("/")
            + "\nDeletionDate="
            + QDateTime::currentDateTime()
                      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                      .toLatin1()
            + '\n';
    for (int attempt = 0; attempt < trashNameAttempts; ++attempt) {
        const QByteArray name = trashName(info, attempt);
        const QByteArray recordName = name + ".trashinfo";
        const int descriptor = ::openat(trash.info.descriptor(), recordName.constData(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0) {
            *failure = tr("Its record could not be written to the trash: %1").arg(systemError());
            return false;
        }
        const bool written = writeAll(descriptor, record);
        const int writeError = errno;
        ::close(descriptor);
        if (written && renameWithoutReplacing(from, trash.files.descriptor(), name) == 0)
            return true;
        const int moveError = written ? errno : writeError;
        ::unlinkat(trash.info.descriptor(), recordName.constData(), 0);
        if (moveError == EEXIST)
            continue;
        errno = moveError;
        *failure = written
                ? tr("It could not be moved to the trash: %1").arg(systemError())
                : tr("Its record could not be written to the trash: %1").arg(systemError());
        return false;
    }
    *failure = tr("The trash holds %1 files of this name already.").arg(trashNameAttempts);
    return false;
}

#else

bool Trash::isAvailable(const QString &)
{
#    if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(Q_OS_WASM)
    return false;
#    else
    return true;
#    endif
}

bool Trash::move(const QString &path, QString *failure)
{
    QFile file(path);
    if (file.moveToTrash())
        return true;
    *failure = file.errorString().isEmpty() ? tr("It could not be moved to the trash.")
                                            : file.errorString();
    return false;
}

#endif
