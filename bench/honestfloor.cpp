/*
 * Loads and writes a pictures folder with plain POSIX calls: listing with opendir and readdir,
 * reading through descriptors opened relative to the folder, and writing through a temporary file
 * and a rename. The tree walk reuses the per-folder load with a stack of pending folders. The Qt
 * variant does the same reads through QDir and QFile for comparison.
 */
#include "honestfloor.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace {

// Case-insensitive, and the name must be longer than the ending, so a file named just ".png" does
// not match.
bool endsWith(const char *name, const char *ending)
{
    const size_t length = strlen(name);
    const size_t endingLength = strlen(ending);
    return length > endingLength && strcasecmp(name + length - endingLength, ending) == 0;
}

// Opens the file relative to the folder's descriptor, so no path is joined. Reads in 4,096-byte
// chunks until at least the given number of bytes have come, or the file ends or fails. A request
// of 33 bytes takes a single read, and size_t(-1) reads to the end. A file that cannot be opened
// is skipped.
void readFile(int folder, const char *name, size_t bytes)
{
    const int descriptor = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    char buffer[4096];
    size_t total = 0;
    ssize_t got = 0;
    while (total < bytes && (got = read(descriptor, buffer, sizeof buffer)) > 0)
        total += size_t(got);
    close(descriptor);
}

// Reads the folder's files as load does, and adds its subfolders to those to walk when asked.
void loadFolder(const QByteArray &folder, std::vector<QByteArray> *subfolders)
{
    // A folder that cannot be listed is passed over silently.
    DIR *listing = opendir(folder.constData());
    if (!listing)
        return;
    const int descriptor = dirfd(listing);
    while (const dirent *entry = readdir(listing)) {
        if (endsWith(entry->d_name, ".png"))
            readFile(descriptor, entry->d_name, 33);
        else if (endsWith(entry->d_name, ".txt"))
            readFile(descriptor, entry->d_name, size_t(-1));
        else if (subfolders && entry->d_type == DT_DIR && entry->d_name[0] != '.')
            subfolders->push_back(folder + '/' + entry->d_name);
    }
    closedir(listing);
}

} // namespace

void HonestFloor::load(const QByteArray &folder)
{
    loadFolder(folder, nullptr);
}

// A stack of folders still to load, so the walk is depth-first with no recursion.
void HonestFloor::loadTree(const QByteArray &root)
{
    std::vector<QByteArray> pending{ root };
    while (!pending.empty()) {
        const QByteArray folder = pending.back();
        pending.pop_back();
        loadFolder(folder, &pending);
    }
}

void HonestFloor::qtIo(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString &name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // PNGs are read for their first 24 bytes, text files whole, as in the folder benchmark's
        // own floor.
        if (name.endsWith(QLatin1String(".png")))
            file.read(24);
        else
            file.readAll();
    }
}

// Each file is written whole to name.tmp and then renamed over name. A failed open or a short
// write leaves the temporary in place and skips the rename. A folder that cannot be opened writes
// nothing.
void HonestFloor::write(const QByteArray &folder, const std::vector<QByteArray> &fileNames,
                        const QByteArray &content)
{
    const int directory = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return;
    for (const QByteArray &name : fileNames) {
        const QByteArray temporary = name + ".tmp";
        const int descriptor = openat(directory, temporary.constData(),
                                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0)
            continue;
        const bool written =
                ::write(descriptor, content.constData(), size_t(content.size())) == content.size();
        close(descriptor);
        if (written)
            renameat(directory, temporary.constData(), directory, name.constData());
    }
    close(directory);
}
