#include "picturesfolder.h"

#include "folderfile.h"
#include "imagemetadata.h"
#include "lefttemporaries.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

#include <algorithm>

namespace {

bool matchesAny(const QVector<QRegularExpression> &patterns, const QString &name)
{
    return std::any_of(
            patterns.begin(), patterns.end(),
            [&name](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); });
}

// QDir's own order: by name ignoring case; names alike but for case in a fixed order.
void sortByName(QFileInfoList &files)
{
    struct Keyed
    {
        QString key;
        QFileInfo file;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(files.size()));
    for (const QFileInfo &file : qAsConst(files))
        keyed.push_back({ file.fileName().toLower(), file });
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.file.fileName() < b.file.fileName();
    });
    for (int i = 0; i < files.size(); ++i)
        files[i] = keyed[size_t(i)].file;
}

} // namespace

QString PicturesFolder::problem(const QString &dir)
{
    const QFileInfo folder(dir);
    const QString shown = QDir::toNativeSeparators(dir);
    if (!folder.isDir())
        return tr("The folder %1 no longer exists.").arg(shown);
    if (!folder.isReadable() || !folder.isExecutable())
        return tr("The folder %1 cannot be read.").arg(shown);
    return QString();
}

PicturesFolder::PicturesFolder(const QString &dir, const QStringList &nameFilters)
    : m_dir(dir)
{
    QVector<QRegularExpression> patterns;
    for (const QString &filter : nameFilters)
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                                           QRegularExpression::CaseInsensitiveOption));
    const QRegularExpression textFile(
            QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.txt")),
            QRegularExpression::CaseInsensitiveOption);

    // QDir::Files as QDir lists them (regular files, links by their target, nothing hidden), in
    // one pass for images and text files alike.
    QDirIterator entries(dir, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (matchesAny(patterns, name)) {
            // The filter keeps links to FIFOs, sockets and devices; nothing there is an image.
            if (entries.fileInfo().isFile())
                m_images.append(entries.fileInfo());
        } else if (textFile.match(name).hasMatch()) {
            m_textFileNames.append(name);
        } else if (LeftTemporaries::isTemporary(name)) {
            m_leftTemporaries.append(entries.fileInfo());
        }
    }

    // The iterator leaves out names that the system's encoding cannot read; the rows say why
    // nothing of them can be opened.
    const QStringList unencodable = FolderFile::unencodableNames(dir);
    for (const QString &name : unencodable) {
        if (matchesAny(patterns, name))
            m_images.append(QFileInfo(QDir(dir).filePath(name)));
    }

    sortByName(m_images);
    sortByName(m_leftTemporaries);
}

QFileInfoList PicturesFolder::textFilesWithoutImage() const
{
    QSet<QString> claimed;
    for (const QFileInfo &image : m_images)
        claimed.insert(ImageMetadata::displayName(image) + QStringLiteral(".txt"));

    QFileInfoList orphans;
    for (const QString &name : m_textFileNames) {
        if (!claimed.contains(name))
            orphans.append(QFileInfo(QDir(m_dir).filePath(name)));
    }
    sortByName(orphans);
    return orphans;
}
