/*
 * Checks PicturesFolderFinder, which walks down from a root and reports each pictures folder
 * through one callback and each folder it could not enter, with a reason, through another. The
 * walk helper gathers both reports in call order, and LibraryTree builds a library with traps
 * beside its pictures folders. The cases cover the root itself being a pictures folder, problems
 * with the root, an unreadable folder, nesting past the path limit, and a stop flag set from the
 * found callback.
 */
#include "picturesfolderfinder.h"
#include "support/fixtures.h"
#include "support/librarytree.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

class TestPicturesFolderFinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void libraryWithTraps();
    void rootIsAPicturesFolder_data();
    void rootIsAPicturesFolder();
    void rootProblem();
    void unreadableFolderSkipped();
#ifdef Q_OS_UNIX
    void deepNestingRefusedWhereThePathEnds();
#endif
    void stopEndsTheWalk();

private:
    // What one walk reported, in call order; refused and reasons stay aligned by index.
    struct Walk
    {
        QStringList found;
        QStringList refused;
        QStringList reasons;
    };
    Walk walk(const QString &root);

    // init replaces it for each test, and dropping the previous QTemporaryDir removes that test's
    // files.
    QScopedPointer<QTemporaryDir> dir;
};

void TestPicturesFolderFinder::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
}

TestPicturesFolderFinder::Walk TestPicturesFolderFinder::walk(const QString &root)
{
    Walk result;
    // The callbacks fill result by reference, so it is read only after find returns.
    PicturesFolderFinder(root).find([&](const QString &folder) { result.found.append(folder); },
                                    [&](const QString &folder, const QString &reason) {
                                        result.refused.append(folder);
                                        result.reasons.append(reason);
                                    });
    return result;
}

void TestPicturesFolderFinder::libraryWithTraps()
{
    const QString root = dir->filePath("library");
    LibraryTree::write(root, dir->filePath("outside"));

    const Walk result = walk(root);
    QStringList expected;
    // Expected in LibraryTree's order, so the walk's order is checked too; no trap may be refused.
    for (const QString &folder : LibraryTree::picturesFolders())
        expected.append(root + '/' + folder);
    QCOMPARE(result.found, expected);
    QCOMPARE(result.refused, QStringList());
}

void TestPicturesFolderFinder::rootIsAPicturesFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withTextFile");
    QTest::addColumn<bool>("found");
    // A folder named Pictures counts even when empty; any other name needs an image with its text
    // file.
    QTest::newRow("named pictures, empty") << "Pictures" << false << true;
    QTest::newRow("any name, image and text file") << "gui" << true << true;
    QTest::newRow("any name, image alone") << "gui" << false << false;
}

void TestPicturesFolderFinder::rootIsAPicturesFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, withTextFile);
    QFETCH(bool, found);
    const QString root = dir->filePath(name);
    QVERIFY(QDir().mkpath(root));
    // Only a root with another name is given an image, and a text file only when the row asks for
    // one.
    if (name != "Pictures") {
        Fixtures::writePng(root, "knob.png", 4, 4);
        if (withTextFile)
            Fixtures::writeFile(root, "knob.txt", "Has Alpha Channel: yes\n");
    }
    // A root given with its trailing separator names its folders without a doubled one.
    const Walk result = walk(root + '/');
    // A found root keeps the trailing separator it was given.
    QCOMPARE(result.found, found ? QStringList{ root + '/' } : QStringList());
}

void TestPicturesFolderFinder::rootProblem()
{
    // A root with no problem gives an empty string; otherwise the system's text for the error.
    QCOMPARE(PicturesFolderFinder::rootProblem(dir->path()), QString());
    QCOMPARE(PicturesFolderFinder::rootProblem(dir->filePath("gone")), qt_error_string(ENOENT));
    const QString file = Fixtures::writeFile(dir->path(), "file.txt", "text");
    QCOMPARE(PicturesFolderFinder::rootProblem(file), qt_error_string(ENOTDIR));
#ifdef Q_OS_UNIX
    // Refused as it stands, without waiting for a writer.
    QVERIFY(Fixtures::makeFifo(dir->filePath("fifo")));
    QCOMPARE(PicturesFolderFinder::rootProblem(dir->filePath("fifo")), qt_error_string(ENOTDIR));
#endif
}

void TestPicturesFolderFinder::unreadableFolderSkipped()
{
    const QString root = dir->filePath("library");
    LibraryTree::write(root, dir->filePath("outside"));
    const QString closed = root + "/Bass/Resources";
    // Only write permission is left, so listing the folder fails with EACCES; the guard gives back
    // read, write and execute even when a check fails.
    QVERIFY(QFile::setPermissions(closed, QFileDevice::WriteOwner));
    const auto restore = qScopeGuard([&closed] {
        QFile::setPermissions(
                closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // A user who reads the folder anyway cannot test this refusal.
    if (QDir(closed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() > 0)
        QSKIP("root reads every folder; the next case refuses a folder another way");

    const Walk result = walk(root);
    QCOMPARE(result.refused, QStringList{ closed });
    QCOMPARE(result.reasons, QStringList{ qt_error_string(EACCES) });
    // The closed folder's pictures folders are missing while the walk goes on past it.
    QCOMPARE(result.found,
             QStringList({ root + "/Bass/Extras/skins", root + "/Choir/Resources/PICTURES",
                           root + '/' + LibraryTree::blockedFolder() }));
}

#ifdef Q_OS_UNIX
// Folders nested deeper than a path can name: the walk goes down without recursing, and the
// first folder whose path the system no longer takes is refused while the rest is found.
void TestPicturesFolderFinder::deepNestingRefusedWhereThePathEnds()
{
    const QString root = dir->filePath("deep");
    QVERIFY(QDir().mkpath(root));
    const auto remove = qScopeGuard([&root] { LibraryTree::removeDeep(root); });
    QVERIFY(LibraryTree::writeDeep(root, 2100, 3, QStringLiteral("d")));
    Fixtures::writePng(root, "knob.png", 4, 4);
    Fixtures::writeFile(root, "knob.txt", "Has Alpha Channel: yes\n");

    const Walk result = walk(root);
    // The root and the pictures folder near the top are found; nothing below the refused folder is
    // reported.
    QCOMPARE(result.found, QStringList({ root, root + "/d/d/d/pictures" }));
    QCOMPARE(result.refused.size(), 1);
    // The refused folder lies at least two levels below that pictures folder.
    QVERIFY(result.refused.first().startsWith(root + "/d/d/d/pictures/d/d/"));
    QCOMPARE(result.reasons, QStringList{ qt_error_string(ENAMETOOLONG) });
}
#endif

void TestPicturesFolderFinder::stopEndsTheWalk()
{
    const QString root = dir->filePath("library");
    LibraryTree::write(root, dir->filePath("outside"));
    // Passed by pointer to find; setting it inside the first found callback must end the walk
    // before a second folder is reported.
    std::atomic_bool stop{ false };
    QStringList found;
    PicturesFolderFinder(root).find(
            [&](const QString &folder) {
                found.append(folder);
                stop = true;
            },
            [](const QString &, const QString &) {}, &stop);
    QCOMPARE(found, QStringList{ root + "/Bass/Extras/skins" });
}

SKINMARK_CORE_TEST_MAIN(TestPicturesFolderFinder)
#include "tst_picturesfolderfinder.moc"
