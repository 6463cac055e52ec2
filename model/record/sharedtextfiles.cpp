/*
 * Groups records whose text file paths are equal as text, keeping the order in which each path
 * first appears. mark() gives each member of a group the file names of the others, conflict()
 * names the groups whose nine values disagree, and writtenOnce() keeps only the first record of
 * each path.
 */
#include "sharedtextfiles.h"

#include "imagemetadata.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

using Records = SharedTextFiles::Records;

// The records of each text file that more than one image names, in the records' order.
QList<Records> groups(const Records &records)
{
    // Nearly every folder has none: they are only gathered where a text file is named twice.
    QHash<QString, int> named;
    named.reserve(records.size());
    bool twice = false;
    // The count is raised before twice is read, so every path is counted even after twice turns
    // true; with a.png, a.PNG and b.png, "a.txt" counts 2.
    for (const QSharedPointer<ImageMetadata> &record : records)
        twice = ++named[record->textFileInfo().filePath()] > 1 || twice;
    if (!twice)
        return {};

    QHash<QString, Records> byTextFile;
    // QHash gives no stable order, so order keeps each shared path as first met, and the groups
    // come out in the records' order.
    QStringList order;
    for (const QSharedPointer<ImageMetadata> &record : records) {
        const QString path = record->textFileInfo().filePath();
        if (named.value(path) < 2)
            continue;
        Records &group = byTextFile[path];
        if (group.isEmpty())
            order.append(path);
        group.append(record);
    }
    QList<Records> shared;
    for (const QString &path : qAsConst(order))
        shared.append(byTextFile.value(path));
    return shared;
}

bool sameValues(const ImageMetadata &one, const ImageMetadata &other)
{
    // All nine properties are compared as text, so "1" and "01" differ.
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        if (one.value(property) != other.value(property))
            return false;
    }
    return true;
}

} // namespace

void SharedTextFiles::mark(const Records &records)
{
    for (const Records &group : groups(records)) {
        for (const QSharedPointer<ImageMetadata> &record : group) {
            QStringList others;
            for (const QSharedPointer<ImageMetadata> &other : group) {
                // Compared as pointers, so only the record itself is left out of its list.
                if (other != record)
                    others.append(other->imageFileInfo().fileName());
            }
            record->setTextFileSharedWith(others);
        }
    }
}

QString SharedTextFiles::conflict(const Records &records)
{
    QStringList named;
    for (const Records &group : groups(records)) {
        // Each member is compared with the group's first; one difference names the whole group.
        const bool agree = std::all_of(group.cbegin(), group.cend(),
                                       [&group](const QSharedPointer<ImageMetadata> &record) {
                                           return sameValues(*record, *group.first());
                                       });
        if (agree)
            continue;
        QStringList images;
        for (const QSharedPointer<ImageMetadata> &record : group)
            images.append(record->imageFileInfo().fileName());
        named.append(tr("%1 share the text file %2")
                             .arg(images.join(QStringLiteral(", ")),
                                  QDir::toNativeSeparators(
                                          group.first()->textFileInfo().absoluteFilePath())));
    }
    if (named.isEmpty())
        return QString();
    // Each disagreeing group adds one line naming its images and the file's native path.
    return tr("Images that share one text file have different values, and only one set can be "
              "written:\n%1\nGive them the same values, or rename the images.")
            .arg(named.join(QLatin1Char('\n')));
}

Records SharedTextFiles::writtenOnce(const Records &records)
{
    Records once;
    QSet<QString> written;
    // The first record of a path stays and later ones are dropped: with a.png before a.PNG, only
    // a.png's record remains.
    for (const QSharedPointer<ImageMetadata> &record : records) {
        const QString path = record->textFileInfo().filePath();
        if (!written.contains(path)) {
            written.insert(path);
            once.append(record);
        }
    }
    return once;
}
