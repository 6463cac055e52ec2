/*
 * Checks images whose names differ only in letter case, here a.png and a.PNG, which both use the
 * text file a.txt, while b.png has no text file. Before each test, init fills a new temporary
 * folder, and load turns the folder's images into records through RecordLoader. The tests then
 * check four things: each record names the images it shares with, ImageChecks reports the sharing,
 * SharedTextFiles::conflict reports a shared file only while its records hold different values,
 * and writtenOnce keeps one record for each file.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "imagechecks.h"
#include "picturesfolder.h"
#include "recordloader.h"
#include "sharedtextfiles.h"

#include <QDir>
#include <QTemporaryDir>

// Images whose text files are one file: each says so, and only values they agree on are written.
class TestSharedTextFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eachNamesTheOthers();
    void conflictWhileValuesDiffer();
    void writtenOnce();

private:
    SharedTextFiles::Records load() const;

    QScopedPointer<QTemporaryDir> dir;
};

// Qt Test runs this before every test function, so each test gets its own folder and no edit
// carries over from one test to the next.
void TestSharedTextFiles::init()
{
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
    for (const char *name : { "a.png", "a.PNG", "b.png" })
        Fixtures::writePng(dir->path(), QString::fromLatin1(name), 8, 8);
    // a.txt is the only text file made here, so b.png is the one image that must be reported as
    // having none.
    Fixtures::writeFile(dir->path(), "a.txt",
                        Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0"));
}

SharedTextFiles::Records TestSharedTextFiles::load() const
{
    return RecordLoader::load(PicturesFolder(dir->path()).images());
}

void TestSharedTextFiles::eachNamesTheOthers()
{
    const SharedTextFiles::Records records = load();
    // The test expects a.PNG before a.png, as uppercase P comes before lowercase p in code-point
    // order, and b.png last.
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0)->imageFileInfo().fileName(), QStringLiteral("a.PNG"));
    QCOMPARE(records.at(0)->textFileSharedWith(), QStringList{ "a.png" });
    QCOMPARE(records.at(1)->textFileSharedWith(), QStringList{ "a.PNG" });
    QVERIFY(records.at(2)->textFileSharedWith().isEmpty());

    // a.png, at index 1, has exactly one finding, and that finding names the one other image that
    // uses a.txt.
    QList<ImageFinding> findings = ImageChecks::findings(*records.at(1));
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().text(), QStringLiteral("Shares its text file a.txt with a.PNG."));
    // b.png shares nothing; it only has no text file.
    findings = ImageChecks::findings(*records.at(2));
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings.first().text(), QStringLiteral("No text file."));
}

void TestSharedTextFiles::conflictWhileValuesDiffer()
{
    const SharedTextFiles::Records records = load();
    // Both records were loaded from the same a.txt, so their values match and there is no conflict
    // yet.
    QCOMPARE(SharedTextFiles::conflict(records), QString());

    // Editing only one image of the pair makes their values differ. The message names both images,
    // in record order, and the native path of the shared file.
    records.at(1)->setFixedTop(QStringLiteral("4"));
    const QString conflict = SharedTextFiles::conflict(records);
    QVERIFY2(conflict.contains(QStringLiteral("a.PNG, a.png share the text file %1")
                                       .arg(QDir::toNativeSeparators(dir->filePath("a.txt")))),
             qPrintable(conflict));
    // b.png is in no group, so it must not appear in the conflict.
    QVERIFY(!conflict.contains(QStringLiteral("b.png")));

    // Once the other image of the pair gets the same value, the conflict is gone. It depends on
    // the current values, not on whether a record was edited.
    records.at(0)->setFixedTop(QStringLiteral("4"));
    QCOMPARE(SharedTextFiles::conflict(records), QString());
}

void TestSharedTextFiles::writtenOnce()
{
    const SharedTextFiles::Records records = load();
    // The pair a.PNG and a.png shares one file, so only its first record, a.PNG, is kept. b.png is
    // kept as well, so three records give two.
    const SharedTextFiles::Records once = SharedTextFiles::writtenOnce(records);
    QCOMPARE(once.size(), 2);
    QCOMPARE(once.at(0), records.at(0));
    QCOMPARE(once.at(1), records.at(2));
}

SKINMARK_CORE_TEST_MAIN(TestSharedTextFiles)
#include "tst_sharedtextfiles.moc"
