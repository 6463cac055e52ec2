#include "picturesfolder.h"

#include "folderentries.h"
#include "lefttemporaries.h"

#include <QDir>
#include <QtConcurrent>

#include <algorithm>

namespace {

// QDir's own order: by name ignoring case; names alike but for case in a fixed order.
void sortByName(QStringList &names)
{
    struct Keyed
    {
        QString key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString &name : qAsConst(names))
        keyed.push_back({ name.toLower(), name });
    const auto before = [](const Keyed &a, const Keyed &b) {
        const int order = a.key.compare(b.key);
        return order != 0 ? order < 0 : a.name < b.name;
    };
    // Nothing else can start before a large folder is in order: its halves are sorted on two
    // cores, then merged.
    constexpr size_t sortedAlone = 4096;
    if (keyed.size() <= sortedAlone) {
        std::sort(keyed.begin(), keyed.end(), before);
    } else {
        const auto middle = keyed.begin() + std::ptrdiff_t(keyed.size() / 2);
        QFuture<void> secondHalf =
                QtConcurrent::run([&] { std::sort(middle, keyed.end(), before); });
        std::sort(keyed.begin(), middle, before);
        secondHalf.waitForFinished();
        std::inplace_merge(keyed.begin(), middle, keyed.end(), before);
    }
    for (int i = 0; i < names.size(); ++i)
        names[i] = std::move(keyed[size_t(i)].name);
}

// Whether the name ends in a dot and the three letters in any case: a folder lists thousands.
bool hasEnding(const QString &name, const char (&letters)[4])
{
    const int dot = name.size() - 4;
    if (dot < 0 || name.at(dot) != QLatin1Char('.'))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (name.at(dot + 1 + i).toLower() != QLatin1Char(letters[i]))
            return false;
    }
    return true;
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

    sortByName(m_imageNames);
    sortByName(m_leftTemporaryNames);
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
    if (hasEnding(name, "png"))
        return Image;
    if (hasEnding(name, "txt"))
        return TextFile;
    if (LeftTemporaries::isTemporary(name))
        return LeftTemporary;
    return Other;
}

void PicturesFolder::add(Kind kind, const QString &name, Seen seen)
{
    if (kind == Image || kind == TextFile)
        m_seen.insert(name, seen);
    if (seen == Seen::NotAFile)
        return;
    if (kind == Image)
        m_imageNames.append(name);
    else if (kind == LeftTemporary)
        m_leftTemporaryNames.append(name);
}

QFileInfoList PicturesFolder::textFilesWithoutImage() const
{
    QStringList orphans;
    for (auto entry = m_seen.cbegin(); entry != m_seen.cend(); ++entry) {
        if (entry.value() != Seen::NotAFile && kindOf(entry.key()) == TextFile
            && !hasImage(entry.key()))
            orphans.append(entry.key());
    }
    sortByName(orphans);
    return files(orphans);
}

// An image's text file bears its name with ".txt" for an ending of ".png" in any case.
bool PicturesFolder::hasImage(const QString &textFile) const
{
    if (!textFile.endsWith(QLatin1String(".txt")))
        return false;
    const QString stem = textFile.chopped(3);
    for (int variant = 0; variant < 8; ++variant) {
        QString image = stem;
        image += QLatin1Char(variant & 1 ? 'P' : 'p');
        image += QLatin1Char(variant & 2 ? 'N' : 'n');
        image += QLatin1Char(variant & 4 ? 'G' : 'g');
        const Seen seen = m_seen.value(image, Seen::Nothing);
        if (seen == Seen::PlainFile || seen == Seen::File)
            return true;
    }
    return false;
}
