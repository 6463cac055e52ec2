/*
 * Tests TextFileBatch, which writes, creates or removes the text files of many image records in
 * one batch. Before each test, init makes two new temporary folders: folder holds the images and
 * text files, and outside holds targets that must never change. images() fills folder with a.png
 * to e.png and their text files and returns one ImageMetadata record per image. Each test builds a
 * batch from those records and runs write, createMissing or remove, sometimes with a callback that
 * gets the step and the step count and returns false to stop. The results from done, stopped,
 * outcome, failure, count and appeared are then checked against what is on disk.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "defaultproperties.h"
#include "imagemetadata.h"
#include "inplacewrite.h"
#include "picturesfolder.h"
#include "textfilebatch.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_LINUX
#    include <sys/xattr.h>
#    include <unistd.h>
#endif

// Registers the type with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// Removal as a data column.
Q_DECLARE_METATYPE(TextFileBatch::Removal)

namespace {

// The bytes every text file holds before a test changes it. Its sixth value, "1", is the one the
// tests replace through setFixedTop.
const QByteArray oldText = Fixtures::textFile("no", "3", "yes", "yes", "no", "1", "2", "3", "4");

// What a record of the program writes for these values, line ends and all.
QByteArray written(const QStringList &nine)
{
    // Builds the expected file one line per value: the key of property i, then ": ", then the
    // value, then a newline, with one blank line at the end. An empty value still gives its key,
    // ": " and a newline, so the line ends in a space.
    QByteArray bytes;
    for (int i = 0; i < nine.size(); ++i)
        bytes += PropertyRules::key(PropertyRules::property(i)).toUtf8() + ": "
                + nine.at(i).toUtf8() + '\n';
    return bytes + '\n';
}

} // namespace

// Writing, creating and removing many text files with one sync: every file gets its own outcome
// and reason, nothing is left behind, and a stopped batch keeps the files done, each complete.
class TestTextFileBatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesEveryRecord();
    void identicalBytesNotRewritten_data();
    void identicalBytesNotRewritten();
    void failuresNamedOthersWritten_data();
    void failuresNamedOthersWritten();
    void readOnlyFileRefused();
    void readOnlyFolderWrittenInPlace();
    void linkInsideWrittenThrough();
    void otherNamesWrittenInPlace_data();
    void otherNamesWrittenInPlace();
    void ownerAndAttributesKept();
    void createdFileNeverReplacesOneThatAppeared();
    void temporariesNamedToBeFound();
    void longestNameIsWritten();
    void stoppedKeepsTheFilesDone_data();
    void stoppedKeepsTheFilesDone();
    void createMissingLeavesOthers();
    void removeDeletesLinksNotTargets_data();
    void removeDeletesLinksNotTargets();

private:
    // Only ever builds names inside folder. Files in outside are named through outside->filePath.
    QString path(const QString &name) const { return folder->filePath(name); }
    // Images a to e, each with the old text file unless told otherwise, as loaded records.
    TextFileBatch::Records images(const QStringList &withoutText = {}) const;
    // Every entry of the folder, temporaries included.
    QStringList entries() const;
    // Gives every record the same value, so each of them counts as edited and the batch has work
    // for all of them.
    void setFixedTop(const TextFileBatch::Records &records, const QString &value) const;

    // Replaced in init for each test. The QTemporaryDir being replaced deletes its folder when it
    // is destroyed.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QTemporaryDir> outside;
};

void TestTextFileBatch::init()
{
    folder = std::make_unique<QTemporaryDir>();
    outside = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid() && outside->isValid());
}

void TestTextFileBatch::cleanup()
{
    // Runs after every test function, including one that failed, so a size limit set by one test
    // never reaches the next. A limit of -1 means no limit.
    InPlaceWrite::limitFileSizeForTesting(-1);
}

TextFileBatch::Records TestTextFileBatch::images(const QStringList &withoutText) const
{
    for (const QString name : { "a", "b", "c", "d", "e" }) {
        Fixtures::writePng(folder->path(), name + QStringLiteral(".png"), 8, 8);
        // Images named in withoutText get only their .png, so their records start with no text
        // file.
        if (!withoutText.contains(name))
            Fixtures::writeFile(folder->path(), name + QStringLiteral(".txt"), oldText);
    }
    TextFileBatch::Records records;
    // The tests use indexes 0 to 4 for a to e, so they rely on the folder listing its images in
    // that order.
    const QFileInfoList files = PicturesFolder(folder->path()).images();
    for (const QFileInfo &file : files)
        records.append(QSharedPointer<ImageMetadata>::create(file));
    return records;
}

QStringList TestTextFileBatch::entries() const
{
    // Hidden and System are included so that leftover temporaries and broken links show up too.
    // Sorting by name lets two lists be compared directly.
    return QDir(folder->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
}

void TestTextFileBatch::setFixedTop(const TextFileBatch::Records &records,
                                    const QString &value) const
{
    for (const QSharedPointer<ImageMetadata> &record : records)
        record->setFixedTop(value);
}

void TestTextFileBatch::writesEveryRecord()
{
    // c.png has no text file, so this one batch both rewrites four files and creates one.
    const TextFileBatch::Records records = images({ "c" });
    setFixedTop(records, QStringLiteral("9"));
    // Record 2 is c. Its "yes" becomes the first value of the new c.txt, and the shared "9"
    // becomes the sixth value in every file.
    records.at(2)->setHasAlphaChannel(QStringLiteral("yes"));
    const QStringList before = entries();

    TextFileBatch batch(records);
    batch.write();

    // The created file counts as Changed too, so all five are Changed and the batch was not
    // stopped.
    QCOMPARE(batch.done(), 5);
    QVERIFY(!batch.stopped());
    QCOMPARE(batch.count(TextFileBatch::Changed), 5);
    QCOMPARE(Fixtures::readFile(path("a.txt")),
             written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" }));
    // The image without a text file gets one.
    QCOMPARE(Fixtures::readFile(path("c.txt")),
             written({ "yes", "", "", "", "", "9", "", "", "" }));
    // The only new entry is c.txt. Any temporary left behind would make this list differ.
    QStringList expected = before;
    expected << "c.txt";
    expected.sort();
    QCOMPARE(entries(), expected);
    // Written values count as on disk: nothing is edited, nothing changed by another program.
    for (const QSharedPointer<ImageMetadata> &record : records) {
        QVERIFY(!record->editedSinceRead());
        QVERIFY(!record->textFileChangedOnDisk());
    }
}

// Each row sets two things: whether the records are read again before the second batch, and
// whether another writer puts back the same bytes.
void TestTextFileBatch::identicalBytesNotRewritten_data()
{
    QTest::addColumn<bool>("readAgain");
    QTest::addColumn<bool>("rewrittenByOthers");

    // Known from the size and time seen when the file was read.
    QTest::newRow("as it was read") << true << false;
    // Only the bytes are known of a file this program wrote: it is read to tell.
    QTest::newRow("as this program wrote it") << false << false;
    // The size stays the same but the time is new, so the batch has to compare bytes to find that
    // the files are the same.
    QTest::newRow("the same bytes put there again by another program") << true << true;
}

// The first batch writes all five files. Their times are then set three days back, so any later
// rewrite shows up as a change of time.
void TestTextFileBatch::identicalBytesNotRewritten()
{
    QFETCH(bool, readAgain);
    QFETCH(bool, rewrittenByOthers);
    TextFileBatch::Records records = images();
    setFixedTop(records, QStringLiteral("9"));
    TextFileBatch first(records);
    first.write();
    QCOMPARE(first.count(TextFileBatch::Changed), 5);
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    const QStringList names = { "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" };
    for (const QString &name : names) {
        QFile file(path(name));
        // setFileTime works only on an open file, so each file is opened for read and write first.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // Replaces each record with a fresh one read from its image. This drops what the batch knew
    // about the bytes it wrote, so the snapshot taken when reading has to decide.
    if (readAgain) {
        for (QSharedPointer<ImageMetadata> &record : records)
            record = QSharedPointer<ImageMetadata>::create(record->imageFileInfo());
    }
    // Writes each file again with its own bytes. The content is the same, but the time becomes
    // now.
    if (rewrittenByOthers) {
        for (const QString &name : names)
            Fixtures::writeFile(folder->path(), name, Fixtures::readFile(path(name)));
    }
    // The times are taken after any rewrite by the other writer, because these are the times that
    // must stay the same.
    QList<QDateTime> times;
    for (const QString &name : names)
        times.append(QFileInfo(path(name)).lastModified());
    // Only b is edited, so b.txt is the only file that must be written again.
    records.at(1)->setFixedLeft(QStringLiteral("7"));

    TextFileBatch again(records);
    again.write();

    // The four files not edited keep their exact times, which shows they were not opened for
    // writing at all.
    QCOMPARE(again.count(TextFileBatch::Unchanged), 4);
    QCOMPARE(again.outcome(1), TextFileBatch::Changed);
    for (int index : { 0, 2, 3, 4 })
        QCOMPARE(QFileInfo(path(names.at(index))).lastModified(), times.at(index));
    // b.txt was written again, so its time is newer than the time set three days back.
    QVERIFY(QFileInfo(path("b.txt")).lastModified() > past);
}

void TestTextFileBatch::failuresNamedOthersWritten_data()
{
    // The text each row expects from failure(1) for its blocker.
    QTest::addColumn<QString>("blocker"); // what stands at b.txt
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("link outside the folder") << "link outside"
                                             << "links outside the folder";
    QTest::newRow("broken link") << "broken link"
                                 << "links to a missing file";
}

// b.png has no text file, and something else is put at b.txt in its place. A sentinel file outside
// the folder must come through every case unchanged.
void TestTextFileBatch::failuresNamedOthersWritten()
{
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    const TextFileBatch::Records records = images({ "b" });
    const QString sentinel = Fixtures::writeFile(outside->path(), "sentinel.txt", "keep me\n");
    if (blocker == QLatin1String("folder"))
        QVERIFY(QDir(folder->path()).mkdir("b.txt"));
    else if (blocker == QLatin1String("link outside"))
        QVERIFY(QFile::link(sentinel, path("b.txt")));
    else
        QVERIFY(QFile::link(path("gone.txt"), path("b.txt")));
    // Every record is edited, so the batch must still write a, c, d and e even though b fails.
    setFixedTop(records, QStringLiteral("9"));
    const QStringList before = entries();

    TextFileBatch batch(records);
    batch.write();

    QCOMPARE(batch.outcome(1), TextFileBatch::Failed);
    QCOMPARE(batch.failure(1), reason);
    // One failure does not stop the batch: the four other files are written.
    QCOMPARE(batch.count(TextFileBatch::Changed), 4);
    QCOMPARE(Fixtures::readFile(path("e.txt")),
             written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" }));
    // The link that points outside was not followed, and writing through the broken link did not
    // create its target.
    QCOMPARE(Fixtures::readFile(sentinel), QByteArray("keep me\n"));
    QVERIFY(!QFileInfo::exists(path("gone.txt")));
    // No temporary is left behind, and the blocker is still in place unchanged.
    QCOMPARE(entries(), before);
    // The failed record keeps its edit for another try.
    QVERIFY(records.at(1)->editedSinceRead());
}

void TestTextFileBatch::readOnlyFileRefused()
{
    const TextFileBatch::Records records = images();
    // Leaves only read permission on c.txt, for its owner.
    QVERIFY(QFile::setPermissions(path("c.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // isWritable tells whether this process can still write the file, which a process running as
    // root can.
    if (QFileInfo(path("c.txt")).isWritable())
        QSKIP("root writes read-only files; a folder in the way covers the failure path");
    setFixedTop(records, QStringLiteral("9"));

    TextFileBatch batch(records);
    batch.write();

    // The read-only file is reported by name of its reason and keeps its old bytes. The other four
    // files are still written.
    QCOMPARE(batch.outcome(2), TextFileBatch::Failed);
    QCOMPARE(batch.failure(2), QStringLiteral("read-only"));
    QCOMPARE(Fixtures::readFile(path("c.txt")), oldText);
    QCOMPARE(batch.count(TextFileBatch::Changed), 4);
}

// Removes write permission from the folder, so no new file, such as a temporary, can be made in
// it. The text files already there stay writable.
void TestTextFileBatch::readOnlyFolderWrittenInPlace()
{
    const TextFileBatch::Records records = images();
    // The folder's permissions are saved so they can be put back before any check or skip.
    const QFileDevice::Permissions open = QFile::permissions(folder->path());
    QVERIFY(QFile::setPermissions(folder->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool takesNewFiles = QFileInfo(folder->path()).isWritable();
    // The batch runs only when the folder really refuses new files. All five must still be
    // Changed, which means they were written without a temporary.
    if (!takesNewFiles) {
        setFixedTop(records, QStringLiteral("9"));
        TextFileBatch batch(records);
        batch.write();
        QCOMPARE(batch.count(TextFileBatch::Changed), 5);
    }
    // Write permission is restored before the checks, so the temporary folder can later remove
    // what it holds.
    QVERIFY(QFile::setPermissions(folder->path(), open));
    if (takesNewFiles)
        QSKIP("root makes files in read-only folders; the temporary path covers the writing");

    QCOMPARE(Fixtures::readFile(path("c.txt")),
             written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" }));
    // Five images and five text files, and no temporary.
    QCOMPARE(entries().size(), 10);
}

// a.txt is a link to texts/shared.txt, a file inside the folder. Writing must go into that target,
// and a.txt must stay a link.
void TestTextFileBatch::linkInsideWrittenThrough()
{
    QVERIFY(QDir(folder->path()).mkdir("texts"));
    Fixtures::writeFile(path("texts"), "shared.txt", oldText);
    QVERIFY(QFile::link(path("texts/shared.txt"), path("a.txt")));
    // The record is made directly for a.png, because images() would write its own a.txt over the
    // link.
    const auto record = QSharedPointer<ImageMetadata>::create(
            QFileInfo(Fixtures::writePng(folder->path(), "a.png", 8, 8)));
    record->setFixedTop(QStringLiteral("8"));

    TextFileBatch batch({ record });
    batch.write();

    QCOMPARE(batch.outcome(0), TextFileBatch::Changed);
    QVERIFY(QFileInfo(path("a.txt")).isSymLink());
    QCOMPARE(Fixtures::readFile(path("texts/shared.txt")),
             written({ "no", "3", "yes", "yes", "no", "8", "2", "3", "4" }));
    // No temporary is left next to the target in texts.
    QCOMPARE(QDir(path("texts")).entryList(QDir::Files | QDir::Hidden),
             QStringList{ "shared.txt" });
}

void TestTextFileBatch::otherNamesWrittenInPlace_data()
{
    QTest::addColumn<QString>("fixedTop");
    // Writes that would make the file longer than this fail, as on a full disk; -1 for none.
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<bool>("writes");

    // The test expects "123456" in place of the old "1" to make the file five bytes longer, and ""
    // to make it one byte shorter.
    QTest::newRow("longer") << "123456" << qint64(-1) << true;
    QTest::newRow("shorter") << "" << qint64(-1) << true;
    // With the limit at the old size, the file can shrink but not grow, so only the longer rows
    // fail.
    QTest::newRow("shorter, disk full") << "" << qint64(oldText.size()) << true;
    QTest::newRow("longer, disk full") << "123456" << qint64(oldText.size()) << false;
    QTest::newRow("longer, disk full at the first byte") << "123456" << qint64(0) << false;
}

// Gives c.txt a second hard link in outside. Only a write into the same file, rather than a new
// file put in its place, shows through both names.
void TestTextFileBatch::otherNamesWrittenInPlace()
{
    QFETCH(QString, fixedTop);
    QFETCH(qint64, sizeLimit);
    QFETCH(bool, writes);
    const TextFileBatch::Records records = images();
    // A second name of the same file, which must see what is written to the first.
#ifdef Q_OS_UNIX
    QCOMPARE(::link(QFile::encodeName(path("c.txt")).constData(),
                    QFile::encodeName(outside->filePath("other name.txt")).constData()),
             0);
#else
    QSKIP("Hard links are made with POSIX calls here");
#endif
    const QByteArray newText = written({ "no", "3", "yes", "yes", "no", fixedTop, "2", "3", "4" });
    records.at(2)->setFixedTop(fixedTop);
    // At a limit of 0 not even the old bytes can be written back: the file still holds them all,
    // since it is never emptied first.
    InPlaceWrite::limitFileSizeForTesting(sizeLimit);

    // The batch gets only c's record, so its outcome is at index 0.
    TextFileBatch batch({ records.at(2) });
    batch.write();

    // When the write fails, both names must still hold every old byte, with nothing cut short.
    const QByteArray expected = writes ? newText : oldText;
    QCOMPARE(batch.outcome(0), writes ? TextFileBatch::Changed : TextFileBatch::Failed);
    // The failure text includes the system's message for ENOSPC, the error a full disk gives and
    // that the size limit reports.
    if (!writes)
        QVERIFY2(batch.failure(0).contains(qt_error_string(ENOSPC)), qPrintable(batch.failure(0)));
    // A record that was not written stays edited, so it can be saved later.
    QCOMPARE(records.at(2)->editedSinceRead(), !writes);
    QCOMPARE(Fixtures::readFile(path("c.txt")), expected);
    QCOMPARE(Fixtures::readFile(outside->filePath("other name.txt")), expected);
    // No temporary is left behind.
    QCOMPARE(entries().size(), 10);
}

void TestTextFileBatch::ownerAndAttributesKept()
{
#ifndef Q_OS_LINUX
    // The test is skipped on systems other than Linux.
    QSKIP("Owners and extended attributes are kept with Linux calls");
#else
    const TextFileBatch::Records records = images();
    const QByteArray name = QFile::encodeName(path("c.txt"));
    // setxattr returns 0 on success. It can fail where the file system does not take user
    // attributes, and the test then checks only the owner.
    const bool attributes = ::setxattr(name.constData(), "user.skinmark", "kept", 4, 0) == 0;
    const uid_t nobody = 65534;
    // The owner can be changed only when running as root, so chown is tried only then.
    const bool givenAway = ::geteuid() == 0 && ::chown(name.constData(), nobody, nobody) == 0;
    if (!attributes && !givenAway)
        QSKIP("Neither an extended attribute nor another owner can be set here");
    records.at(2)->setFixedTop(QStringLiteral("9"));

    TextFileBatch batch({ records.at(2) });
    batch.write();

    // A new file put in place of c.txt would get this process's owner and no attributes, so both
    // are checked after the write.
    QCOMPARE(batch.outcome(0), TextFileBatch::Changed);
    QCOMPARE(Fixtures::readFile(path("c.txt")),
             written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" }));
    if (givenAway) {
        QCOMPARE(QFileInfo(path("c.txt")).ownerId(), nobody);
        QCOMPARE(QFileInfo(path("c.txt")).groupId(), nobody);
    }
    if (attributes) {
        // The buffer starts out zeroed, so the four bytes read back are followed by a terminating
        // zero.
        char value[8] = {};
        QCOMPARE(::getxattr(name.constData(), "user.skinmark", value, sizeof value), ssize_t(4));
        QCOMPARE(QByteArray(value), QByteArray("kept"));
    }
#endif
}

void TestTextFileBatch::createdFileNeverReplacesOneThatAppeared()
{
    // a and c have no text file, so createMissing must make just those two.
    const TextFileBatch::Records records = images({ "a", "c" });
    const auto defaults = QSharedPointer<DefaultProperties>::create();

    TextFileBatch batch(records);
    // Another program writes a.txt once this batch has decided to create it.
    batch.createMissing(defaults, [this](int step, int) {
        if (step == 1)
            Fixtures::writeFile(folder->path(), "a.txt", "theirs\n");
        return true;
    });

    QCOMPARE(batch.outcome(0), TextFileBatch::Failed);
    // appeared marks a file that showed up during the batch, and the batch leaves that file as the
    // other writer made it.
    QVERIFY(batch.appeared(0));
    QCOMPARE(batch.failure(0), QStringLiteral("already exists"));
    QCOMPARE(Fixtures::readFile(path("a.txt")), QByteArray("theirs\n"));
    QCOMPARE(batch.outcome(2), TextFileBatch::Changed);
    QVERIFY(!batch.appeared(2));
    // c.txt is made from a default-constructed DefaultProperties.
    QCOMPARE(Fixtures::readFile(path("c.txt")),
             written({ "yes", "0", "no", "no", "no", "0", "0", "0", "0" }));
    // Each image ends with exactly one text file, and no temporary is left.
    QCOMPARE(entries(),
             QStringList({ "a.png", "a.txt", "b.png", "b.txt", "c.png", "c.txt", "d.png", "d.txt",
                           "e.png", "e.txt" }));
}

void TestTextFileBatch::stoppedKeepsTheFilesDone_data()
{
    // Step 1 to 5 write the temporaries, and step 6 to 10 put them in place. The test expects a
    // stop during the first phase to still put in place the temporaries already written.
    QTest::addColumn<int>("stopAtStep"); // of ten: five temporaries, then five put in place
    QTest::addColumn<int>("done");

    QTest::newRow("writing the first temporary") << 1 << 1;
    QTest::newRow("writing temporaries, in the middle") << 3 << 3;
    QTest::newRow("writing the last temporary") << 5 << 5;
    // Step 6 puts the first file in place and step 7 the second, so stopping after step 7 leaves
    // two done.
    QTest::newRow("putting the second in place") << 7 << 2;
    // Returns true at every step from 1 to 10, so the batch never stops.
    QTest::newRow("never") << 11 << 5;
}

// At step 5 all five temporaries exist and none is in place yet.
void TestTextFileBatch::temporariesNamedToBeFound()
{
    const TextFileBatch::Records records = images();
    setFixedTop(records, QStringLiteral("9"));
    QStringList found;

    TextFileBatch batch(records);
    // Seen as a crash would leave them, while they wait to be put in place.
    batch.write([this, &found](int step, int) {
        if (step == 5) {
            for (const QFileInfo &file : PicturesFolder(folder->path()).leftTemporaries())
                found.append(file.fileName().section(QLatin1Char('.'), 0, 1));
        }
        return true;
    });

    QCOMPARE(found, QStringList({ "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" }));
    // Once the batch has finished, no temporary is left.
    QVERIFY(PicturesFolder(folder->path()).leftTemporaries().isEmpty());
}

// A name of 255 bytes leaves no room for a temporary's marker.
void TestTextFileBatch::longestNameIsWritten()
{
    // 251 letters plus ".txt" give 255 bytes, so nothing can be added to the name. The test still
    // expects exactly one temporary to be found at step 1.
    const QString name(251, QLatin1Char('k'));
    Fixtures::writePng(folder->path(), name + QStringLiteral(".png"), 8, 8);
    Fixtures::writeFile(folder->path(), name + QStringLiteral(".txt"), oldText);
    const TextFileBatch::Records records = { QSharedPointer<ImageMetadata>::create(
            QFileInfo(path(name + QStringLiteral(".png")))) };
    setFixedTop(records, QStringLiteral("9"));
    int found = 0;

    TextFileBatch batch(records);
    batch.write([this, &found](int step, int) {
        if (step == 1)
            found = PicturesFolder(folder->path()).leftTemporaries().size();
        return true;
    });

    QCOMPARE(batch.count(TextFileBatch::Changed), 1);
    QCOMPARE(found, 1);
    QCOMPARE(Fixtures::readFile(path(name + QStringLiteral(".txt"))),
             written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" }));
    QVERIFY(PicturesFolder(folder->path()).leftTemporaries().isEmpty());
}

// The callback records every step it gets and stops the batch at stopAtStep. It also stops at once
// unless the batch reports ten steps in all.
void TestTextFileBatch::stoppedKeepsTheFilesDone()
{
    QFETCH(int, stopAtStep);
    QFETCH(int, done);
    const TextFileBatch::Records records = images();
    setFixedTop(records, QStringLiteral("9"));
    const QStringList before = entries();
    QList<int> told;

    TextFileBatch batch(records);
    batch.write([&told, stopAtStep](int step, int steps) {
        told.append(step);
        return step < stopAtStep && steps == 10;
    });

    // Told every step up to the stop, and none after it.
    QCOMPARE(told.last(), qMin(stopAtStep, 10));
    QCOMPARE(told.size(), qMin(stopAtStep, 10));
    QCOMPARE(batch.done(), done);
    // Stopping on the last temporary still finishes all five files, so the batch does not count as
    // stopped.
    QCOMPARE(batch.stopped(), done < 5);
    // A stop at any point leaves no temporary behind.
    QCOMPARE(entries(), before);
    const QByteArray newText = written({ "no", "3", "yes", "yes", "no", "9", "2", "3", "4" });
    const QStringList names = { "a.txt", "b.txt", "c.txt", "d.txt", "e.txt" };
    for (int index = 0; index < 5; ++index) {
        const bool isDone = index < done;
        // The first `done` files, in order from a, hold the new bytes. The rest keep the old ones.
        QCOMPARE(Fixtures::readFile(path(names.at(index))), isDone ? newText : oldText);
        QCOMPARE(batch.outcome(index), isDone ? TextFileBatch::Changed : TextFileBatch::NotReached);
        // The records not reached keep their edits, to be saved later.
        QCOMPARE(records.at(index)->editedSinceRead(), !isDone);
    }
}

void TestTextFileBatch::createMissingLeavesOthers()
{
    // a, c and d have no text file, and d.txt is a folder. createMissing must also leave b's
    // existing file alone.
    const TextFileBatch::Records records = images({ "a", "c", "d" });
    QVERIFY(QDir(folder->path()).mkdir("d.txt"));
    const auto defaults = QSharedPointer<DefaultProperties>::create();
    // This value appears as the sixth value of each file created.
    defaults->fixedTop = 6;

    TextFileBatch batch(records);
    // Stopped after the fourth record, while the temporaries are written.
    batch.createMissing(defaults, [](int step, int) { return step < 4; });

    QCOMPARE(batch.done(), 4);
    QCOMPARE(batch.outcome(0), TextFileBatch::Changed);
    // b already has a text file, so it is Unchanged and keeps its old bytes.
    QCOMPARE(batch.outcome(1), TextFileBatch::Unchanged);
    QCOMPARE(batch.outcome(2), TextFileBatch::Changed);
    QCOMPARE(batch.outcome(3), TextFileBatch::Failed);
    QCOMPARE(batch.failure(3), QStringLiteral("not a regular file"));
    QCOMPARE(batch.count(TextFileBatch::Changed), 2);
    const QByteArray created = written({ "yes", "0", "no", "no", "no", "6", "0", "0", "0" });
    QCOMPARE(Fixtures::readFile(path("a.txt")), created);
    QCOMPARE(Fixtures::readFile(path("b.txt")), oldText);
    QCOMPARE(Fixtures::readFile(path("c.txt")), created);
    // d.txt is still the folder, and no temporary is left.
    QCOMPARE(entries(),
             QStringList({ "a.png", "a.txt", "b.png", "b.txt", "c.png", "c.txt", "d.png", "d.txt",
                           "e.png", "e.txt" }));
}

void TestTextFileBatch::removeDeletesLinksNotTargets_data()
{
    QTest::addColumn<TextFileBatch::Removal>("removal");
    QTest::newRow("deleted") << TextFileBatch::Delete;
    QTest::newRow("to the trash") << TextFileBatch::ToTrash;
}

// The trash is emptied first, so its listing shows only what this test moves there.
void TestTextFileBatch::removeDeletesLinksNotTargets()
{
    QFETCH(TextFileBatch::Removal, removal);
    TestEnvironment::emptyTrash();
    // a and e have real text files and b has none. c.txt links outside the folder, and d.txt links
    // to kept.txt inside it.
    const TextFileBatch::Records records = images({ "b", "c", "d" });
    const QString sentinel = Fixtures::writeFile(outside->path(), "sentinel.txt", "keep me\n");
    QVERIFY(QFile::link(sentinel, path("c.txt")));
    Fixtures::writeFile(folder->path(), "kept.txt", "mine\n");
    QVERIFY(QFile::link(path("kept.txt"), path("d.txt")));

    // a.txt's bytes are saved so the copy in the trash can be compared with them.
    const QByteArray aText = Fixtures::readFile(path("a.txt"));

    TextFileBatch batch(records);
    // Stops after step 4 of 5, so e is not reached and e.txt remains.
    batch.remove([](int step, int steps) { return step < 4 && steps == 5; }, removal);

    QCOMPARE(batch.done(), 4);
    QCOMPARE(batch.outcome(0), TextFileBatch::Changed);
    QCOMPARE(batch.outcome(1), TextFileBatch::Unchanged);
    QCOMPARE(batch.outcome(2), TextFileBatch::Failed);
    QCOMPARE(batch.failure(2), QStringLiteral("links outside the folder"));
    QCOMPARE(batch.outcome(3), TextFileBatch::Changed);
    QCOMPARE(batch.outcome(4), TextFileBatch::NotReached);
    // Neither the target outside nor the target inside is touched. Only the d.txt link itself
    // goes.
    QCOMPARE(Fixtures::readFile(sentinel), QByteArray("keep me\n"));
    QCOMPARE(Fixtures::readFile(path("kept.txt")), QByteArray("mine\n"));
    QCOMPARE(entries(),
             QStringList({ "a.png", "b.png", "c.png", "c.txt", "d.png", "e.png", "e.txt",
                           "kept.txt" }));
    const QDir trash(TestEnvironment::trashFiles());
    // Deleting never creates the trash folder.
    if (removal == TextFileBatch::Delete) {
        QVERIFY(!trash.exists());
        return;
    }
    // Trashing moves the d.txt link itself, which still points at kept.txt, and not the file it
    // links to.
    QCOMPARE(trash.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList({ "a.txt", "d.txt" }));
    QCOMPARE(Fixtures::readFile(trash.filePath("a.txt")), aText);
    QCOMPARE(QFileInfo(trash.filePath("d.txt")).symLinkTarget(), path("kept.txt"));
}

SKINMARK_CORE_TEST_MAIN(TestTextFileBatch)
#include "tst_textfilebatch.moc"
