/*
 * Tests and orders file names without touching the disk. Endings are matched letter by letter
 * after lowering case. A text file's name is made by cutting at the last dot. Sorting pairs each
 * name with its lower-cased key, so the key is built once per name and not on every comparison.
 */
#include "foldernames.h"

#include <QtConcurrent>

#include <algorithm>
#include <vector>

namespace {

// Whether the name ends in a dot and the three letters in any case.
bool hasEnding(const QString &name, const char (&letters)[4])
{
    // The dot stands four from the end: for "a.PNG", of size 5, it is at 1. A name shorter than
    // four has no room for it.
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

bool FolderNames::isImage(const QString &fileName)
{
    return hasEnding(fileName, "png");
}

bool FolderNames::isTextFile(const QString &fileName)
{
    return hasEnding(fileName, "txt");
}

QString FolderNames::textFileName(const QString &imageFileName)
{
    const int lastDot = imageFileName.lastIndexOf(QLatin1Char('.'));
    // A name with no dot gets ".txt" added whole, so "knob" gives "knob.txt".
    return (lastDot < 0 ? imageFileName : imageFileName.left(lastDot)) + QStringLiteral(".txt");
}

void FolderNames::sortByName(QStringList &names)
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
        // Names whose keys match, such as "A.png" and "a.png", fall back to comparing the names
        // themselves, so the result does not depend on input order.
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
