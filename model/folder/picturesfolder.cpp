/*
 * Lists a pictures folder once and sorts its entries into images, text files and temporaries left
 * by interrupted writes. The constructor classifies each name by its ending and records in m_seen
 * what stood at every image or text file name. Only files and links to files go into the name
 * lists, which are then sorted. Later queries work from those stored names alone: files() joins
 * names to the folder's path, and textFilesWithoutImage() checks the seen text files against names
 * derived from the images.
 */
#include "picturesfolder.h"

#include "folderentries.h"
#include "foldernames.h"
#include "lefttemporaries.h"

#include <QDir>
#include <QSet>

QString PicturesFolder::problem(const QString &dir)
{
    const QFileInfo folder(dir);
    const QString shown = QDir::toNativeSeparators(dir);
    // A missing path, or one that leads to a file, reads as gone. A folder needs both read and
    // execute permission to be listed and entered.
    if (!folder.isDir())
        return tr("The folder %1 no longer exists.").arg(shown);
    if (!folder.isReadable() || !folder.isExecutable())
        return tr("The folder %1 cannot be read.").arg(shown);
    return QString();
}

PicturesFolder::PicturesFolder(const QString &dir)
    : m_folder(dir)
{
    // Links count by what they lead to: a link to a folder, a FIFO or a device is nothing here.
    FolderEntries::list(dir, [this](const QString &name, FolderEntries::Type type) {
        const Kind kind = kindOf(name);
        if (kind == Other)
            return;
        switch (type) {
        case FolderEntries::Type::PlainFile:
            add(kind, name, Seen::PlainFile);
            break;
        case FolderEntries::Type::LinkToFile:
            add(kind, name, Seen::File);
            break;
        default:
            add(kind, name, Seen::NotAFile);
            break;
        }
    });

    FolderNames::sortByName(m_imageNames);
    FolderNames::sortByName(m_leftTemporaryNames);
}

QFileInfoList PicturesFolder::files(const QStringList &names) const
{
    QFileInfoList files;
    files.reserve(names.size());
    for (const QString &name : qAsConst(names))
        files.append(QFileInfo(m_folder.filePath(name)));
    return files;
}

PicturesFolder::Seen PicturesFolder::seen(const QString &name) const
{
    return m_seen.value(name, Seen::Nothing);
}

PicturesFolder::Kind PicturesFolder::kindOf(const QString &name)
{
    if (FolderNames::isImage(name))
        return Image;
    if (FolderNames::isTextFile(name))
        return TextFile;
    if (LeftTemporaries::isTemporary(name))
        return LeftTemporary;
    return Other;
}

void PicturesFolder::add(Kind kind, const QString &name, Seen seen)
{
    if (kind == Image || kind == TextFile)
        m_seen.insert(name, seen);
    // Something at an image or text file name that is no file is still recorded, so seen() can
    // tell it from nothing there. It never joins a list.
    if (seen == Seen::NotAFile)
        return;
    if (kind == Image)
        m_imageNames.append(name);
    else if (kind == LeftTemporary)
        m_leftTemporaryNames.append(name);
}

QFileInfoList PicturesFolder::textFilesWithoutImage() const
{
    QSet<QString> imageTextFiles;
    imageTextFiles.reserve(m_imageNames.size());
    for (const QString &image : m_imageNames)
        imageTextFiles.insert(FolderNames::textFileName(image));
    QStringList orphans;
    for (auto entry = m_seen.cbegin(); entry != m_seen.cend(); ++entry) {
        // Matching is by exact name. An image "a.PNG" claims "a.txt", so an "A.TXT" beside it
        // counts as an orphan.
        if (entry.value() != Seen::NotAFile && kindOf(entry.key()) == TextFile
            && !imageTextFiles.contains(entry.key()))
            orphans.append(entry.key());
    }
    FolderNames::sortByName(orphans);
    return files(orphans);
}
