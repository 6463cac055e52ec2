/*
 * Builds on disk the sample library that folder-search tests walk, and the deep trees that test
 * path-length limits. write lays down clean images (an 8×8 PNG with a matching text file), an
 * empty folder, misleading folders, links and a FIFO, both under root and outside it.
 * picturesFolders lists the five folders a search of that tree is expected to report. writeDeep
 * makes folders only on Unix and returns false elsewhere.
 */
#include "librarytree.h"

#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <sys/stat.h>
#    include <unistd.h>
#endif

namespace {

QByteArray cleanText()
{
    // A valid text form for one frame: an alpha channel, not resizable and no fixed edges.
    return Fixtures::textFile(QStringLiteral("yes"), QStringLiteral("1"), QStringLiteral("no"),
                              QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
}

QString made(const QString &root, const QString &relative)
{
    // mkpath creates every missing parent, and the joined path is returned whether or not that
    // succeeded.
    QDir(root).mkpath(relative);
    return QDir(root).filePath(relative);
}

void cleanImage(const QString &folder, const QString &name)
{
    Fixtures::writePng(folder, name + QStringLiteral(".png"), 8, 8);
    Fixtures::writeFile(folder, name + QStringLiteral(".txt"), cleanText());
}

} // namespace

void LibraryTree::write(const QString &root, const QString &outside)
{
    cleanImage(made(root, QStringLiteral("Bass/Resources/pictures")), QStringLiteral("knob"));
    // A PNG beside its text file makes a pictures folder of any name.
    cleanImage(made(root, QStringLiteral("Bass/Extras/skins")), QStringLiteral("button"));
    // An instrument kept inside another.
    cleanImage(made(root, QStringLiteral("Bass/Resources/pictures/Old/Resources/Pictures")),
               QStringLiteral("fader"));
    // Named so, it is a pictures folder even while empty.
    made(root, QStringLiteral("Choir/Resources/PICTURES"));
    // PNGs without text files, in a folder of another name: artwork, not a pictures folder.
    const QString artwork = made(root, QStringLiteral("Choir/artwork"));
    Fixtures::writePng(artwork, QStringLiteral("cover.png"), 8, 8);
    Fixtures::writePng(artwork, QStringLiteral("logo.png"), 8, 8);
    // This folder holds both a knob.png whose text file is a directory and a clean pad, so a bad
    // entry sits beside a good one.
    const QString drums = made(root, blockedFolder());
    Fixtures::writePng(drums, QStringLiteral("knob.png"), 8, 8);
    QDir(drums).mkdir(QStringLiteral("knob.txt"));
    cleanImage(drums, QStringLiteral("pad"));
    // Never entered: a version control's own folder.
    cleanImage(made(root, QStringLiteral(".hidden/pictures")), QStringLiteral("knob"));
    // This folder is reachable only through the Elsewhere link and is not among picturesFolders.
    cleanImage(made(outside, QStringLiteral("pictures")), QStringLiteral("stolen"));
    // Choir/loop points back at root and so makes a cycle, and Again repeats Bass under another
    // name; neither appears in picturesFolders.
    QFile::link(root, QDir(root).filePath(QStringLiteral("Choir/loop")));
    QFile::link(QDir(root).filePath(QStringLiteral("Bass")),
                QDir(root).filePath(QStringLiteral("Again")));
    QFile::link(outside, QDir(root).filePath(QStringLiteral("Elsewhere")));
    // A FIFO named pictures stands where a folder of that name would be looked for, and it is not
    // listed.
    Fixtures::makeFifo(QDir(root).filePath(QStringLiteral("Choir/pictures")));
}

QStringList LibraryTree::picturesFolders()
{
    // Paths are relative to root. The hidden folder, the artwork folder, the FIFO and everything
    // reached through links are left out.
    return { QStringLiteral("Bass/Extras/skins"), QStringLiteral("Bass/Resources/pictures"),
             QStringLiteral("Bass/Resources/pictures/Old/Resources/Pictures"),
             QStringLiteral("Choir/Resources/PICTURES"), blockedFolder() };
}

bool LibraryTree::writeDeep(const QString &root, int depth, int picturesDepth,
                            const QString &folderName)
{
#ifdef Q_OS_UNIX
    const QByteArray encodedName = QFile::encodeName(folderName);
    // Each level is created and opened relative to the open descriptor of its parent, so no full
    // path is ever handed to the system. With depth 3 and picturesDepth 1 the tree below root is
    // name/pictures/name.
    int parent = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && parent >= 0; ++level) {
        const char *name = level == picturesDepth ? "pictures" : encodedName.constData();
        if (::mkdirat(parent, name, 0755) != 0) {
            ::close(parent);
            return false;
        }
        // A failed open leaves parent negative, which ends the loop and makes the function return
        // false.
        const int child = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(parent);
        parent = child;
    }
    if (parent < 0)
        return false;
    ::close(parent);
    return true;
#else
    Q_UNUSED(root)
    Q_UNUSED(depth)
    Q_UNUSED(picturesDepth)
    Q_UNUSED(folderName)
    return false;
#endif
}

void LibraryTree::removeDeep(const QString &root)
{
    // rm walks relative to each folder, at any depth.
    QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), root });
}
