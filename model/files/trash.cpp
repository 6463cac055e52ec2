#include "trash.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool Trash::isAvailable()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS) || defined(Q_OS_WASM)
    return false;
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The home trash lives in the data folder ($XDG_DATA_HOME). Qt 5.15 does not make that folder
    // when it is missing: it moves the file into a "files" folder under the working directory
    // instead, and calls that a success.
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).isDir();
#else
    return true;
#endif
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
