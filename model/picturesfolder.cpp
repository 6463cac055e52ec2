#include "picturesfolder.h"

#include "imagemetadata.h"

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

} // namespace

PicturesFolder::PicturesFolder(const QString &dir, const QStringList &nameFilters)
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
        if (matchesAny(patterns, name))
            m_images.append(entries.fileInfo());
        else if (textFile.match(name).hasMatch())
            m_textFiles.append(entries.fileInfo());
    }

    // QDir's own order: by name ignoring case; names equal but for case in a fixed order.
    struct Keyed
    {
        QString key;
        QFileInfo image;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(m_images.size()));
    for (const QFileInfo &image : qAsConst(m_images))
        keyed.push_back({ image.fileName().toLower(), image });
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.image.fileName() < b.image.fileName();
    });
    for (int i = 0; i < m_images.size(); ++i)
        m_images[i] = keyed[size_t(i)].image;
}

QFileInfoList PicturesFolder::textFilesWithoutImage() const
{
    QSet<QString> claimed;
    for (const QFileInfo &image : m_images)
        claimed.insert(ImageMetadata::displayName(image) + QStringLiteral(".txt"));

    QFileInfoList orphans;
    for (const QFileInfo &textFile : m_textFiles) {
        if (!claimed.contains(textFile.fileName()))
            orphans.append(textFile);
    }
    return orphans;
}
