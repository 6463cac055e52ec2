#include "textfilesnapshot.h"

#include "folderfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// Tells another program's change from none; anyone who could forge a match can write the file
// anyway. MD5 takes half the time of SHA-1, and one hash for each thread, reset for each file,
// costs less than making one.
QByteArray hashOf(const QByteArray &bytes)
{
    thread_local QCryptographicHash hash(QCryptographicHash::Md5);
    hash.reset();
    hash.addData(bytes);
    return hash.result();
}

} // namespace

TextFileSnapshot TextFileSnapshot::read(const QString &path, QByteArray *bytes,
                                        RegularFile::Look look)
{
    TextFileSnapshot snapshot;
    // A file that is no link needs no resolving: the open refuses one that takes its place.
    RegularFile::Contents contents =
            RegularFile::read(path, maxBytes, RegularFile::RefuseLinks, look);
    // A link out of the folder may lead to any file of the system, a password store or a process's
    // environment: it is never opened, so that none of its lines can be shown.
    if (contents.link) {
        if (FolderFile::inspect(path) == FolderFile::LinksOutside) {
            snapshot.m_status = RegularFile::NotRegular;
            return snapshot;
        }
        contents = RegularFile::read(path, maxBytes);
    }
    snapshot.m_status = contents.status;
    if (snapshot.m_status != RegularFile::Opened)
        return snapshot;
    snapshot.m_size = contents.size;
    snapshot.m_modified = QDateTime::fromMSecsSinceEpoch(contents.modifiedMs, Qt::UTC);
    *bytes = contents.bytes;
    snapshot.m_hash = hashOf(*bytes);
    return snapshot;
}

TextFileSnapshot TextFileSnapshot::written(const QByteArray &bytes)
{
    TextFileSnapshot snapshot;
    snapshot.m_status = RegularFile::Opened;
    snapshot.m_size = bytes.size();
    snapshot.m_hash = hashOf(bytes.left(maxBytes));
    return snapshot;
}

bool TextFileSnapshot::changedOnDisk(const QString &path) const
{
    if (unchangedOnDisk(QFileInfo(path)))
        return false;

    QByteArray bytes;
    const TextFileSnapshot again = read(path, &bytes);
    if (m_status != RegularFile::Opened && again.m_status != RegularFile::Opened)
        return false;
    return again.m_status != m_status || again.m_size != m_size || again.m_hash != m_hash;
}

TextFileSnapshot::Comparison TextFileSnapshot::compare(const QFileInfo &now,
                                                       const QByteArray &bytes) const
{
    if (m_status != RegularFile::Opened)
        return Unknown;
    // Hashing a few hundred bytes costs less than asking the system for the file's time.
    if (bytes.size() != m_size || hashOf(bytes) != m_hash)
        return Different;
    return unchangedOnDisk(now) ? Same : Unknown;
}

bool TextFileSnapshot::unchangedOnDisk(const QFileInfo &now) const
{
    return m_status == RegularFile::Opened && now.isFile() && now.size() == m_size
            && now.lastModified() == m_modified;
}
