/*
 * Exercises FolderFile's checks on a path before it is written or removed. inspect classifies what
 * stands at the path, writeTarget gives the path a write should go to along with the same
 * classification, holds compares a file's bytes with given content, liesInside tells whether a
 * path resolves within a canonical folder, and remove deletes a name. The data-driven tests build
 * a sandbox with a pictures folder, a texts subfolder and an outside folder. They then place a
 * file, a folder, a FIFO or a symbolic link at the path under test, with relative and absolute
 * link targets, so that resolution through dot-dot and through chains of links is covered.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "folderfile.h"

#include <QTemporaryDir>

// What stands at a text file's path decides what may be done with it; the path is never opened.
class TestFolderFile : public QObject
{
    Q_OBJECT

private slots:
    void inspect_data();
    void inspect();
    void holds();
    void liesInside_data();
    void liesInside();
    void remove_data();
    void remove();
};

void TestFolderFile::inspect_data()
{
    QTest::addColumn<QString>("linkTarget"); // empty: what make names stands there itself
    QTest::addColumn<QString>("make");       // "file", "folder", "fifo" or "" for nothing
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("writeTarget"); // relative to the pictures folder

    // Rows with an empty writeTarget expect writeTarget to return an empty QString, meaning
    // nothing may be written there.
    QTest::newRow("nothing") << ""
                             << "" << int(FolderFile::Missing) << "knob.txt";
    QTest::newRow("regular file") << ""
                                  << "file" << int(FolderFile::Regular) << "knob.txt";
    QTest::newRow("folder") << ""
                            << "folder" << int(FolderFile::NotRegular) << "";
    QTest::newRow("FIFO") << ""
                          << "fifo" << int(FolderFile::NotRegular) << "";
    QTest::newRow("link to a file beside it") << "other.txt"
                                              << "" << int(FolderFile::Regular) << "other.txt";
    QTest::newRow("link to a file in a subfolder")
            << "texts/knob.txt"
            << "" << int(FolderFile::Regular) << "texts/knob.txt";
    // The link's text leaves pictures but resolves back inside, so it is Regular: containment is
    // judged by where the link leads, not by its text.
    QTest::newRow("link that leaves the folder and comes back")
            << "../pictures/other.txt"
            << "" << int(FolderFile::Regular) << "other.txt";
    QTest::newRow("link to a file outside") << "../outside/sentinel.txt"
                                            << "" << int(FolderFile::LinksOutside) << "";
    QTest::newRow("link by absolute path outside") << "/etc/hostname"
                                                   << "" << int(FolderFile::LinksOutside) << "";
    // outward.txt is itself a link out of the folder, so the chain is followed to its end before
    // containment is judged.
    QTest::newRow("link through a link outside") << "outward.txt"
                                                 << "" << int(FolderFile::LinksOutside) << "";
    QTest::newRow("link to a FIFO beside it") << "pipe"
                                              << "" << int(FolderFile::NotRegular) << "";
    QTest::newRow("link to a folder") << "texts"
                                      << "" << int(FolderFile::NotRegular) << "";
    // A broken link is BrokenLink only when its target would lie inside; the next row shows that a
    // broken link pointing outside is LinksOutside instead.
    QTest::newRow("broken link inside") << "gone.txt"
                                        << "" << int(FolderFile::BrokenLink) << "";
    QTest::newRow("broken link outside") << "../outside/gone.txt"
                                         << "" << int(FolderFile::LinksOutside) << "";
    // A relative link naming itself never resolves and counts as broken.
    QTest::newRow("link to itself") << "knob.txt"
                                    << "" << int(FolderFile::BrokenLink) << "";
}

void TestFolderFile::inspect()
{
    QFETCH(QString, linkTarget);
    QFETCH(QString, make);
    QFETCH(int, kind);
    QFETCH(QString, writeTarget);

    QTemporaryDir sandbox;
    QDir root(sandbox.path());
    // Each row gets a fresh QTemporaryDir, so the whole layout, including outward.txt and the
    // FIFO, is rebuilt every time.
    QVERIFY(root.mkpath(QStringLiteral("pictures/texts")) && root.mkdir(QStringLiteral("outside")));
    const QString pictures = root.filePath(QStringLiteral("pictures"));
    Fixtures::writeFile(pictures, QStringLiteral("other.txt"), "Fixed Top: 1\n");
    Fixtures::writeFile(QDir(pictures).filePath(QStringLiteral("texts")),
                        QStringLiteral("knob.txt"), "Fixed Top: 2\n");
    Fixtures::writeFile(root.filePath(QStringLiteral("outside")), QStringLiteral("sentinel.txt"),
                        "Fixed Top: 3\n");
    QVERIFY(QFile::link(QStringLiteral("../outside/sentinel.txt"),
                        QDir(pictures).filePath(QStringLiteral("outward.txt"))));
#ifdef Q_OS_UNIX
    QVERIFY(Fixtures::makeFifo(QDir(pictures).filePath(QStringLiteral("pipe"))));
#endif

    const QString path = QDir(pictures).filePath(QStringLiteral("knob.txt"));
    // At most one branch runs: a link target takes precedence over make, and with both empty
    // nothing stands at the path.
    if (!linkTarget.isEmpty())
        QVERIFY(QFile::link(linkTarget, path));
    else if (make == QLatin1String("file"))
        Fixtures::writeFile(pictures, QStringLiteral("knob.txt"), "Fixed Top: 4\n");
    else if (make == QLatin1String("folder"))
        QVERIFY(QDir(pictures).mkdir(QStringLiteral("knob.txt")));
    else if (make == QLatin1String("fifo"))
        QVERIFY(Fixtures::makeFifo(path));

    // inspect and writeTarget must agree on the kind for every row.
    QCOMPARE(int(FolderFile::inspect(path)), kind);
    FolderFile::Kind found;
    const QString target = FolderFile::writeTarget(path, &found);
    QCOMPARE(int(found), kind);
    // A link's target is named by its canonical path, the path itself as it was given.
    const QString expected = writeTarget.isEmpty() ? QString()
            : linkTarget.isEmpty()
            ? path
            : QFileInfo(QDir(pictures).filePath(writeTarget)).canonicalFilePath();
    QCOMPARE(target, expected);
}

void TestFolderFile::holds()
{
    QTemporaryDir folder;
    const QString path =
            Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "Fixed Top: 1\n");
    QVERIFY(FolderFile::holds(path, "Fixed Top: 1\n"));
    // An extra trailing newline fails, so holds compares the whole content exactly rather than as
    // a prefix.
    QVERIFY(!FolderFile::holds(path, "Fixed Top: 1\n\n"));
    QVERIFY(!FolderFile::holds(path, "Fixed Top: 2\n"));
    // A missing file holds nothing, not even empty content.
    QVERIFY(!FolderFile::holds(folder.filePath(QStringLiteral("gone.txt")), QByteArray()));
#ifdef Q_OS_UNIX
    const QString fifo = folder.filePath(QStringLiteral("pipe.txt"));
    QVERIFY(Fixtures::makeFifo(fifo));
    // A FIFO likewise never holds empty content, since it is not a regular file.
    QVERIFY(!FolderFile::holds(fifo, QByteArray()));
#endif
}

void TestFolderFile::liesInside_data()
{
    QTest::addColumn<QString>("path"); // relative to the sandbox
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inside");

    QTest::newRow("file in the folder") << "pictures/knob.txt"
                                        << "pictures" << true;
    QTest::newRow("file in a subfolder") << "pictures/texts/knob.txt"
                                         << "pictures" << true;
    // A path need not exist to lie inside, even below a subfolder that is missing too.
    QTest::newRow("missing file in the folder") << "pictures/gone.txt"
                                                << "pictures" << true;
    QTest::newRow("missing file in a missing subfolder") << "pictures/gone/gone.txt"
                                                         << "pictures" << true;
    // The folder is not inside itself, even when written with a trailing dot.
    QTest::newRow("the folder itself") << "pictures"
                                       << "pictures" << false;
    QTest::newRow("the folder itself, by a dot") << "pictures/."
                                                 << "pictures" << false;
    // A shared name prefix is not containment, so the check compares whole path components rather
    // than strings.
    QTest::newRow("a folder whose name begins with the folder's") << "pictures2/knob.txt"
                                                                  << "pictures" << false;
    QTest::newRow("out and back in") << "pictures/../pictures/knob.txt"
                                     << "pictures" << true;
    QTest::newRow("out by a dot-dot") << "pictures/texts/../../outside/sentinel.txt"
                                      << "pictures" << false;
    QTest::newRow("through a link that leads outside") << "pictures/away/sentinel.txt"
                                                       << "pictures" << false;
    QTest::newRow("in the folder, reached through a link to it") << "shortcut/knob.txt"
                                                                 << "pictures" << true;
    // With the root as the folder, every absolute path lies inside.
    QTest::newRow("anywhere, in the root of the file system") << "pictures/knob.txt"
                                                              << "/" << true;
    // missing does not exist, so its canonical path is empty and nothing lies inside it.
    QTest::newRow("no folder") << "pictures/knob.txt"
                               << "missing" << false;
}

void TestFolderFile::liesInside()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(bool, inside);

    // The root is canonicalized so that paths built from it compare with canonical folders; a
    // temporary path reached through a link would otherwise fail even the rows that should be
    // inside.
    QTemporaryDir sandbox;
    // Paths that do not exist are resolved no further than their folders.
    QDir root(QDir(sandbox.path()).canonicalPath());
    for (const char *made : { "pictures/texts", "pictures2", "outside" })
        QVERIFY(root.mkpath(QString::fromLatin1(made)));
    Fixtures::writeFile(root.filePath(QStringLiteral("pictures")), QStringLiteral("knob.txt"),
                        "Fixed Top: 1\n");
    Fixtures::writeFile(root.filePath(QStringLiteral("outside")), QStringLiteral("sentinel.txt"),
                        "Fixed Top: 2\n");
    // away leads from inside pictures to outside and shortcut leads from the root into pictures,
    // so link resolution decides those two rows.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("outside")),
                        root.filePath(QStringLiteral("pictures/away"))));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("pictures")),
                        root.filePath(QStringLiteral("shortcut"))));

    // An absolute folder is passed as written; every other folder is canonicalized, which turns
    // missing into an empty string.
    const QString canonicalFolder = folder.startsWith(QLatin1Char('/'))
            ? folder
            : QDir(root.filePath(folder)).canonicalPath();
    QCOMPARE(FolderFile::liesInside(root.filePath(path), canonicalFolder), inside);
}

void TestFolderFile::remove_data()
{
    QTest::addColumn<QString>("make"); // "file", "link", "dangling link", "folder" or ""
    QTest::addColumn<bool>("removed");

    QTest::newRow("file") << "file" << true;
    QTest::newRow("link to a file") << "link" << true;
    QTest::newRow("dangling link") << "dangling link" << true;
    // A folder and an absent name both fail, so remove deletes only names that are not folders.
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("nothing") << "" << false;
}

// The name goes, never what a link there leads to; a failure tells the system's reason, as
// QFile does.
void TestFolderFile::remove()
{
    QFETCH(QString, make);
    QFETCH(bool, removed);

    QTemporaryDir folder;
    const QString target =
            Fixtures::writeFile(folder.path(), QStringLiteral("target.txt"), "Fixed Top: 1\n");
    const QString path = folder.filePath(QStringLiteral("knob.txt"));
    if (make == QLatin1String("file"))
        Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "Fixed Top: 2\n");
    else if (make == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    else if (make == QLatin1String("dangling link"))
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.txt")), path));
    else if (make == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("knob.txt")));

    QString failure;
    QCOMPARE(FolderFile::remove(path, &failure), removed);
    if (removed) {
        QVERIFY(failure.isEmpty());
        // Both checks are needed: exists follows links and is already false for a dangling link
        // that is still there, so isSymLink proves the name itself has gone.
        QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
    } else {
        // Removing the same path again with QFile fails for the same reason, which gives the
        // message that failure must equal.
        QFile file(path);
        QVERIFY(!file.remove());
        QCOMPARE(failure, file.errorString());
    }
    // target.txt keeps its content in every row, including the one whose link pointed at it.
    QCOMPARE(Fixtures::readFile(target), QByteArray("Fixed Top: 1\n"));
    // Called without the failure argument, remove still just returns false for a missing name.
    QVERIFY(!FolderFile::remove(folder.filePath(QStringLiteral("gone.txt"))));
}

SKINMARK_CORE_TEST_MAIN(TestFolderFile)
#include "tst_folderfile.moc"
