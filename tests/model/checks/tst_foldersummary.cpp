/*
 * Tests that a folder's problems are counted one way, whether the whole folder is counted with
 * FolderProblems::count or records are fed to a FolderSummary one by one through add and recounted
 * after edits through update. Each test function and row starts from a fresh empty folder made by
 * init. write() lays out one image or file for each kind named in a row, and record() reads a new
 * ImageMetadata for one of those images. Hints are counted apart from problems, and a file that is
 * not an image can still count as a problem.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "defaultproperties.h"
#include "folderproblems.h"
#include "foldersummary.h"
#include "imagechecks.h"
#include "imagemetadata.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

// The one count of a folder's problems: what the library lists, skinmark-check prints and the
// summary under the table splits by kind.
class TestFolderSummary : public QObject
{
    Q_OBJECT

private slots:
    // Replaces the temporary folder before each test function and data row, so files written for
    // one row never show in the next; the folder it replaces is deleted with it.
    void init();

    void countsAFolder_data();
    void countsAFolder();
    void recordsLetGoBetweenImages();
    void editsCountAgain();

private:
    // One image or file of each kind named.
    void write(const QStringList &kinds);
    // Makes a new record on each call, read from name + ".png" in the current folder; it is shared
    // so a test can edit it and pass it to update afterwards.
    QSharedPointer<ImageMetadata> record(const QString &name) const;

    std::unique_ptr<QTemporaryDir> folder;
};

namespace {

QByteArray cleanText()
{
    // All nine values are valid, so an image beside this file has no finding at all.
    return Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0");
}

QByteArray invalidText()
{
    // Only the first value is changed, to one that is neither yes nor no, which makes it the
    // single problem of its image.
    return Fixtures::textFile("maybe", "1", "no", "no", "no", "0", "0", "0", "0");
}

// A line that no value is read from is only a hint.
QByteArray hintedText()
{
    return cleanText() + "Made by: hand\n";
}

} // namespace

void TestFolderSummary::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFolderSummary::write(const QStringList &kinds)
{
    const QString path = folder->path();
    // Each kind of image with its text file; none beside a bare one, a folder beside an unread one.
    const QHash<QString, QByteArray> texts = { { QStringLiteral("clean"), cleanText() },
                                               { QStringLiteral("problem"), invalidText() },
                                               { QStringLiteral("hints"), hintedText() },
                                               { QStringLiteral("bare"), QByteArray() },
                                               { QStringLiteral("unread"), QByteArray() } };
    for (const QString &kind : kinds) {
        // Kinds not in the table write no image here; orphan and temporaries are handled below,
        // and unknown kinds are ignored.
        if (!texts.contains(kind))
            continue;
        Fixtures::writePng(path, kind + QStringLiteral(".png"), 8, 8);
        // A default QByteArray is null, so bare and unread get an image and no text file from this
        // loop.
        if (!texts.value(kind).isNull())
            Fixtures::writeFile(path, kind + QStringLiteral(".txt"), texts.value(kind));
    }
    if (kinds.contains(QStringLiteral("unread")))
        QDir(path).mkdir(QStringLiteral("unread.txt"));
    if (kinds.contains(QStringLiteral("orphan")))
        Fixtures::writeFile(path, QStringLiteral("orphan.txt"), cleanText());
    if (kinds.contains(QStringLiteral("temporaries"))) {
        // Two leftover files beside clean.txt; the row "temporaries, counted as one" expects them
        // to add a single problem, not two.
        Fixtures::writeFile(path, QStringLiteral("clean.txt.skinmark-1a"), "cut sh");
        Fixtures::writeFile(path, QStringLiteral("clean.txt.skinmark-2b"), "cut sh");
    }
}

QSharedPointer<ImageMetadata> TestFolderSummary::record(const QString &name) const
{
    return QSharedPointer<ImageMetadata>::create(
            QFileInfo(QDir(folder->path()).filePath(name + QStringLiteral(".png"))));
}

void TestFolderSummary::countsAFolder_data()
{
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("withProblems");

    QTest::newRow("clean") << QStringList{ "clean" } << 1 << 0;
    QTest::newRow("a problem") << QStringList{ "problem" } << 1 << 1;
    QTest::newRow("hints alone") << QStringList{ "hints" } << 1 << 0;
    QTest::newRow("no text file") << QStringList{ "bare" } << 1 << 1;
    QTest::newRow("text file not read") << QStringList{ "unread" } << 1 << 1;
    QTest::newRow("text file without an image") << QStringList{ "orphan" } << 0 << 1;
    QTest::newRow("temporaries, counted as one") << QStringList{ "clean", "temporaries" } << 1 << 1;
    // Worked row: the images are clean, problem, hints, bare and unread, so 5; the problems are
    // problem, bare, unread, the orphan text file and the temporaries as one, so 5 as well.
    QTest::newRow("every kind") << QStringList{ "clean",  "problem", "hints",      "bare",
                                                "unread", "orphan",  "temporaries" }
                                << 5 << 5;
}

void TestFolderSummary::countsAFolder()
{
    QFETCH(QStringList, kinds);
    QFETCH(int, images);
    QFETCH(int, withProblems);
    write(kinds);

    const FolderSummary counted = FolderProblems::count(folder->path());
    QCOMPARE(counted.images, images);
    QCOMPARE(counted.withProblems(), withProblems);
    // The line under the table names the same problems by kind, and the hints apart.
    QCOMPARE(counted.imagesWithHints, int(kinds.contains(QStringLiteral("hints"))));
    QCOMPARE(counted.imagesWithoutTextFile, int(kinds.contains(QStringLiteral("bare"))));
    QCOMPARE(counted.textFilesNotRead.value(QStringLiteral("not a regular file")),
             int(kinds.contains(QStringLiteral("unread"))));
}

// skinmark-check and the library let each record go once it is counted; the next one may be made
// where it was.
void TestFolderSummary::recordsLetGoBetweenImages()
{
    write({ "clean", "problem", "hints" });
    FolderSummary summary;
    // Each record is dropped at the end of its inner pass, so a later one may be built in its
    // place; 30 images and 10 problems show that each is counted as a new image.
    for (int round = 0; round < 10; ++round) {
        for (const char *name : { "problem", "clean", "hints" }) {
            const QSharedPointer<ImageMetadata> made = record(QLatin1String(name));
            summary.add(*made, ImageChecks::findings(*made));
        }
    }
    QCOMPARE(summary.images, 30);
    QCOMPARE(summary.imagesWithProblems, 10);
    QCOMPARE(summary.imagesWithHints, 10);
    QCOMPARE(summary.withProblems(), 10);
}

void TestFolderSummary::editsCountAgain()
{
    write({ "problem", "bare" });
    const QSharedPointer<ImageMetadata> problem = record(QStringLiteral("problem"));
    const QSharedPointer<ImageMetadata> bare = record(QStringLiteral("bare"));
    FolderSummary summary;
    summary.add(*problem, ImageChecks::findings(*problem));
    summary.add(*bare, ImageChecks::findings(*bare));
    // One problem from the invalid value, one from the missing text file.
    QCOMPARE(summary.withProblems(), 2);

    // A valid value clears the problem record's only finding: update moves it out of the problems,
    // leaving the bare image alone in withProblems.
    problem->setHasAlphaChannel(QStringLiteral("yes"));
    summary.update(*problem, ImageChecks::findings(*problem));
    QCOMPARE(summary.imagesWithProblems, 0);
    QCOMPARE(summary.withProblems(), 1);
    // Back to an invalid value, the record is counted once again, not twice.
    problem->setHasAlphaChannel(QStringLiteral("maybe"));
    summary.update(*problem, ImageChecks::findings(*problem));
    QCOMPARE(summary.withProblems(), 2);

    // Without a text file until it is saved, whatever its values.
    bare->setToDefaults(QSharedPointer<DefaultProperties>::create());
    summary.update(*bare, ImageChecks::findings(*bare));
    // Its values are valid now, yet it still counts once among the images without a text file.
    QCOMPARE(summary.imagesWithoutTextFile, 1);
    QCOMPARE(summary.withProblems(), 2);
}

SKINMARK_CORE_TEST_MAIN(TestFolderSummary)
#include "tst_foldersummary.moc"
