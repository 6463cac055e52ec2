/*
 * Checks PicturesFolder, which lists a folder once and sorts its entries into images, text files
 * that belong to no image, and temporaries left by an interrupted write, and tells what stood at
 * each name. Links count by what they lead to, while folders and dangling links are no images. On
 * Unix, files whose names are bytes the file-name encoding cannot map back are written with POSIX
 * calls, then listed, read through ImageMetadata, and run through the check process, which must
 * report each of them and create nothing beside them.
 */
#include "imagemetadata.h"
#include "picturesfolder.h"
#include "support/checkprocess.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <unistd.h>
#endif

class TestPicturesFolder : public QObject
{
    Q_OBJECT

private slots:
    void oneListingForImagesAndTextFiles();
    void missingFolderListsNothing();
    void whatTheListingSaw();
#ifdef Q_OS_UNIX
    void namesOutsideTheEncoding();
    void namesOutsideTheEncodingChecked();
#endif
};

namespace {

// File names in the listing's order, so comparing them checks the order too.
QStringList namesOf(const QFileInfoList &files)
{
    QStringList names;
    for (const QFileInfo &file : files)
        names.append(file.fileName());
    return names;
}

#ifdef Q_OS_UNIX
// Names as raw bytes, which no QString may hold on a UTF-8 system: a Latin-1 "café" and two bytes
// that no UTF-8 starts with.
const QList<QByteArray> rawNames = { "caf\xE9.png", "\xFF\xFE.png" };

// Writes a file under a byte name, bypassing QString; O_EXCL makes it fail instead of overwriting.
// Returns false when open fails.
bool writeRaw(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0)
        return false;
    // A short write counts as failure.
    const bool written =
            ::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close runs even after a short write, so the descriptor is closed on every path, and both
    // must succeed.
    return ::close(descriptor) == 0 && written;
}

// QTemporaryDir lists by decoded names too: it would leave these behind.
void removeRaw(const QString &folder, const QList<QByteArray> &names)
{
    // Errors from unlink are ignored, so names that were never written are passed over.
    for (const QByteArray &name : names)
        ::unlink((QFile::encodeName(folder) + '/' + name).constData());
}

// True when decoding the bytes and encoding them again gives the same bytes; only such a name can
// be reached again through its decoded QString.
bool roundTrips(const QByteArray &name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}
#endif

} // namespace

void TestPicturesFolder::oneListingForImagesAndTextFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only a text file's name followed by the temporary suffix and at least one more character
    // counts as a left temporary: an empty tail, an image's name or another tail does not.
    for (const char *name :
         { "b.png", "A.PNG", "same.png", "Same.png", ".hidden.png", "c.txt", "b.txt", "orphan.TXT",
           "notes.md", "b.txt.skinmark-1x2y", "C.TXT.skinmark-z", "b.txt.skinmark-",
           "b.png.skinmark-12", "b.txt.12ab" })
        Fixtures::writeFile(dir.path(), QString::fromLatin1(name), "x");
    // A folder with an image's ending is not an image.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.png")));
    // A link to an image is listed as an image.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("b.png")),
                        dir.filePath(QStringLiteral("d.png"))));
    // A link leading nowhere is left out.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.png")),
                        dir.filePath(QStringLiteral("dangling.png"))));

    const PicturesFolder folder(dir.path());
    // QDir's order: by name ignoring case; names alike but for case in a fixed order.
    QCOMPARE(namesOf(folder.images()),
             QStringList({ "A.PNG", "b.png", "d.png", "Same.png", "same.png" }));
    // Each image is anchored at the folder's absolute path, whatever the working directory.
    for (const QFileInfo &image : folder.images())
        QCOMPARE(image.absolutePath(), QDir(dir.path()).absolutePath());
    // b.txt belongs to b.png and is left out; notes.md is no text file, and the temporaries are
    // neither.
    QCOMPARE(namesOf(folder.textFilesWithoutImage()), QStringList({ "c.txt", "orphan.TXT" }));
    // What an interrupted write left is neither an image nor a text file.
    QCOMPARE(namesOf(folder.leftTemporaries()),
             QStringList({ "b.txt.skinmark-1x2y", "C.TXT.skinmark-z" }));
}

void TestPicturesFolder::missingFolderListsNothing()
{
    QTemporaryDir dir;
    // A folder that does not exist gives empty lists rather than an error.
    const PicturesFolder folder(dir.filePath(QStringLiteral("gone")));
    QVERIFY(folder.images().isEmpty());
    QVERIFY(folder.textFilesWithoutImage().isEmpty());
}

// What stood at each name, as the records are told; and which text files belong to no image.
void TestPicturesFolder::whatTheListingSaw()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : { "plain.png", "plain.txt", "B.PNG", "B.txt", "c.TXT", "target.txt" })
        Fixtures::writeFile(dir.path(), QString::fromLatin1(name), "x");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("plain.png")),
                        dir.filePath(QStringLiteral("linked.png"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.txt")),
                        dir.filePath(QStringLiteral("dangling.txt"))));

    const PicturesFolder folder(dir.path());
    using Seen = PicturesFolder::Seen;
    // PlainFile is a regular file seen as itself, File one reached through a link, NotAFile a
    // folder or a link leading nowhere, and Nothing a name the listing did not hold.
    QCOMPARE(folder.seen(QStringLiteral("plain.png")), Seen::PlainFile);
    QCOMPARE(folder.seen(QStringLiteral("B.txt")), Seen::PlainFile);
    QCOMPARE(folder.seen(QStringLiteral("linked.png")), Seen::File);
    QCOMPARE(folder.seen(QStringLiteral("folder.txt")), Seen::NotAFile);
    QCOMPARE(folder.seen(QStringLiteral("dangling.txt")), Seen::NotAFile);
    QCOMPARE(folder.seen(QStringLiteral("linked.txt")), Seen::Nothing);
    // A link to an image is listed like the image it leads to.
    QCOMPARE(namesOf(folder.images()), QStringList({ "B.PNG", "linked.png", "plain.png" }));
    // B.PNG's text file is B.txt; no image names c.TXT or target.txt.
    QCOMPARE(namesOf(folder.textFilesWithoutImage()), QStringList({ "c.TXT", "target.txt" }));
}

#ifdef Q_OS_UNIX
// Every image is listed whatever bytes its name holds; one whose name cannot be encoded back says
// so instead of being read.
void TestPicturesFolder::namesOutsideTheEncoding()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Registered before any raw file exists, so every raw name, the text file's included, is
    // removed even when a check fails.
    const auto cleanup =
            qScopeGuard([&] { removeRaw(dir.path(), rawNames + QList<QByteArray>{ "\xFF.txt" }); });
    for (const QByteArray &name : rawNames)
        QVERIFY(writeRaw(dir.path(), name, Fixtures::pngHeaderBytes(10, 10, 2)));
    QVERIFY(writeRaw(dir.path(), "\xFF.txt", "Fixed Top: 1\n"));
    Fixtures::writeFile(dir.path(), QStringLiteral("plain.png"), Fixtures::pngHeaderBytes(8, 8, 2));

    const PicturesFolder folder(dir.path());
    // Order under decoded raw names is not fixed, so both lists are sorted before comparing.
    QStringList listed = namesOf(folder.images());
    QStringList expected = { QStringLiteral("plain.png") };
    for (const QByteArray &name : rawNames)
        expected.append(QFile::decodeName(name));
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(listed, expected);

    // An image counts as unreadable only when one raw name decodes to its name and fails the round
    // trip; where every name round-trips, each record reads its header.
    for (const QFileInfo &image : folder.images()) {
        const ImageMetadata record(image);
        const bool unreadable =
                std::any_of(rawNames.begin(), rawNames.end(), [&](const QByteArray &raw) {
                    return QFile::decodeName(raw) == image.fileName() && !roundTrips(raw);
                });
        QCOMPARE(record.hasUnreadableName(), unreadable);
        // What can be read is read; nothing is guessed for what cannot.
        QCOMPARE(record.pngHeader().isValid(), !unreadable);
        QCOMPARE(record.textFileProblem().isEmpty(), !unreadable);
    }
}

void TestPicturesFolder::namesOutsideTheEncodingChecked()
{
    // Where the encoding maps back every raw name, no unreadable name exists to check.
    if (std::all_of(rawNames.begin(), rawNames.end(), roundTrips))
        QSKIP("this system's file-name encoding reads every byte");
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("pics")));
    const QString pics = root.filePath(QStringLiteral("pics"));
    const auto cleanup = qScopeGuard([&] { removeRaw(pics, rawNames); });
    for (const QByteArray &name : rawNames)
        QVERIFY(writeRaw(pics, name, Fixtures::pngHeaderBytes(10, 10, 2)));
    // Matched word for word in the check's output.
    const QString reason = QStringLiteral("the name cannot be read in this system's encoding");

    QStringList expected;
    // Each unreadable image gives two lines, one for its text file and one for the image, named by
    // the folder argument and the decoded name.
    for (const QByteArray &name : rawNames) {
        if (roundTrips(name))
            continue;
        const QString shown = QStringLiteral("pics/") + QFile::decodeName(name);
        expected << QStringLiteral("%1: Text file not read: %2.").arg(shown, reason)
                 << QStringLiteral("%1: Image not read: %2.").arg(shown, reason);
    }
    // Run from root with the relative folder, so output names start with pics/; status 1 goes with
    // these reports.
    const CheckRun check = CheckProcess::run(root.path(), { QStringLiteral("pics") });
    QCOMPARE(check.status, 1);
    // The output order is not fixed, so lines and expectations are both sorted.
    QStringList lines = check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(lines, expected);

    // No text file is made under a name that only looks like the image's.
    const CheckRun create =
            CheckProcess::run(root.path(),
                              { QStringLiteral("--create-missing"),
                                QStringLiteral("--builtin-defaults"), QStringLiteral("pics") });
    // Even when asked to create missing text files, an unreadable name gets the same refusal and
    // neither a missing-file report nor a creation.
    QCOMPARE(create.status, 1);
    QVERIFY2(create.out.contains(QStringLiteral("Text file not read: %1.").arg(reason)),
             qPrintable(create.out));
    QVERIFY(!create.out.contains(QStringLiteral("No text file")));
    QVERIFY(!create.out.contains(QStringLiteral("created\n")));
    const QDir::Filters everything =
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    QStringList entries = QDir(pics).entryList(everything);
    for (const QByteArray &name : rawNames) {
        if (roundTrips(name))
            entries.removeOne(QFile::decodeName(name));
    }
    QCOMPARE(entries, QStringList());
}
#endif

SKINMARK_CORE_TEST_MAIN(TestPicturesFolder)
#include "tst_picturesfolder.moc"
