/*
 * Sorts a path into one of three outcomes: an existing folder to open, an existing PNG image whose
 * folder opens with it selected, or a problem naming the path in native separators.
 */
#include "opentarget.h"

#include "foldernames.h"

#include <QDir>
#include <QFileInfo>

OpenTarget OpenTarget::fromPath(const QString &path)
{
    OpenTarget target;
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty() || !info.exists()) {
        target.problem = tr("%1: no such folder or file").arg(shown);
    } else if (info.isDir()) {
        target.folderPath = QDir::cleanPath(info.absoluteFilePath());
    } else if (info.isFile() && FolderNames::isImage(info.fileName())) {
        target.folderPath = QDir::cleanPath(info.absolutePath());
        target.fileName = info.fileName();
    } else {
        target.problem = tr("%1: not a folder or a PNG image").arg(shown);
    }
    return target;
}
