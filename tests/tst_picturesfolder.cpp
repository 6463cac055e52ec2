/*
 * Checks how PicturesFolder sorts one directory listing into pictures, text files that have no
 * picture, and leftovers of interrupted writes. It uses a temporary folder of decoy names, a
 * subfolder, and live and dangling symbolic links. Suffixes match without regard to case; hidden
 * files, folders and dangling links are left out; a folder that does not exist gives empty lists.
 */
#include "picturesfolder.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestPicturesFolder : public QObject
{
    Q_OBJECT

private slots:
    void oneListingForImagesAndTextFiles();
    void missingFolderListsNothing();
};

namespace {

// Keeps only file names, in the listing's order, so lists compare directly.
QStringList namesOf(const QFileInfoList &files)
{
    QStringList names;
    for (const QFileInfo &file : files)
        names.append(file.fileName());
    return names;
}

} // namespace

void TestPicturesFolder::oneListingForImagesAndTextFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // b.txt drops out because b.png exists, notes.md and b.txt.12ab lack a .txt suffix,
    // b.txt.skinmark- has nothing after the dash and b.png.skinmark-12 sits on a picture, so
    // neither of the last two counts as a leftover.
    for (const char *name :
         { "b.png", "A.PNG", "same.png", "Same.png", ".hidden.png", "c.txt", "b.txt", "orphan.TXT",
           "notes.md", "b.txt.skinmark-1x2y", "C.TXT.skinmark-z", "b.txt.skinmark-",
           "b.png.skinmark-12", "b.txt.12ab" })
        Fixtures::writeFile(dir.path(), QString::fromLatin1(name), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.png")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("b.png")),
                        dir.filePath(QStringLiteral("d.png"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.png")),
                        dir.filePath(QStringLiteral("dangling.png"))));

    const PicturesFolder folder(dir.path());
    // QDir's order: by name ignoring case; names alike but for case in a fixed order.
    QCOMPARE(namesOf(folder.images()),
             QStringList({ "A.PNG", "b.png", "d.png", "Same.png", "same.png" }));
    for (const QFileInfo &image : folder.images())
        QCOMPARE(image.absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(namesOf(folder.textFilesWithoutImage()), QStringList({ "c.txt", "orphan.TXT" }));
    // What an interrupted write left is neither an image nor a text file.
    QCOMPARE(namesOf(folder.leftTemporaries()),
             QStringList({ "b.txt.skinmark-1x2y", "C.TXT.skinmark-z" }));
}

void TestPicturesFolder::missingFolderListsNothing()
{
    QTemporaryDir dir;
    const PicturesFolder folder(dir.filePath(QStringLiteral("gone")));
    QVERIFY(folder.images().isEmpty());
    QVERIFY(folder.textFilesWithoutImage().isEmpty());
}

SKINMARK_CORE_TEST_MAIN(TestPicturesFolder)
#include "tst_picturesfolder.moc"
