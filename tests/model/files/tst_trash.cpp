/*
 * Checks Trash, which moves a file into the trash under $XDG_DATA_HOME and writes its .trashinfo
 * record in Trash/info. Each test points XDG_DATA_HOME at a fresh temporary folder, so init saves
 * the variable and turns off QStandardPaths test mode, and cleanup undoes both. The cases cover a
 * plain move, a missing data home, trash parts that are files or links, the percent-encoded Path
 * line, the cap on tried names, a name already taken in Trash/files, and a file on another file
 * system. Where move is refused, isAvailable is checked to refuse as well.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "trash.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

// The desktop's trash, as the freedesktop.org specification places it: under $XDG_DATA_HOME.
class TestTrash : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void movedFileIsInTheTrash();
    void noTrashWithoutItsFolder();
    void trashPartThatIsNoFolderIsRefused_data();
    void trashPartThatIsNoFolderIsRefused();
    void recordNamesThePathPercentEncoded();
    void takenNamesAreTriedAFewTimesOnly();
    void fileLeftInTheTrashIsNotReplaced();
    void trashOnAnotherFileSystemIsNotOffered();

private:
    // XDG_DATA_HOME as it stood before the test, so cleanup can put it back.
    QByteArray dataHome;
};

void TestTrash::init()
{
    // Test mode puts the data folder below the home folder; the desktop's is $XDG_DATA_HOME.
    QStandardPaths::setTestModeEnabled(false);
    // Saved before any test overwrites the variable with its own temporary folder.
    dataHome = qgetenv("XDG_DATA_HOME");
}

void TestTrash::cleanup()
{
    // Put back before test mode returns, so later test functions start from the environment they
    // were given.
    qputenv("XDG_DATA_HOME", dataHome);
    QStandardPaths::setTestModeEnabled(true);
}

void TestTrash::movedFileIsInTheTrash()
{
    QTemporaryDir data;
    // The data home exists but holds no Trash yet; the move must make Trash/files and Trash/info
    // itself.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "mine\n");
    // Both temporary folders are taken to share a file system here, so the trash is offered for
    // this folder.
    QVERIFY(Trash::isAvailable(folder.path()));

    QString failure;
    // On failure, the reason move wrote into failure becomes the test's message.
    QVERIFY2(Trash::move(path, &failure), qPrintable(failure));
    QVERIFY(!QFileInfo::exists(path));
    // The file keeps its name in Trash/files, and its record is that name plus .trashinfo in
    // Trash/info.
    QCOMPARE(Fixtures::readFile(data.filePath(QStringLiteral("Trash/files/knob.txt"))),
             QByteArray("mine\n"));
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Trash/info/knob.txt.trashinfo"))));
}

void TestTrash::noTrashWithoutItsFolder()
{
    // Qt 5.15 would move the file under the working directory and call that the trash.
    QTemporaryDir data;
    // A data home that does not exist offers no trash, even for a folder on the same file system.
    qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("missing")).toLocal8Bit());
    QVERIFY(!Trash::isAvailable(data.path()));
    // An existing data home with no Trash inside is enough for the trash to be offered.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QVERIFY(Trash::isAvailable(data.path()));
}

void TestTrash::trashPartThatIsNoFolderIsRefused_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("link");

    // Each of the three parts is broken in both ways, giving six rows.
    for (const char *part : { "Trash", "Trash/files", "Trash/info" }) {
        QTest::addRow("%s a plain file", part) << part << false;
        QTest::addRow("%s a link to a folder elsewhere", part) << part << true;
    }
}

// Neither hangs, nor puts the file or its record anywhere but a real trash: not through a link,
// not below the working folder.
void TestTrash::trashPartThatIsNoFolderIsRefused()
{
    QFETCH(QString, part);
    QFETCH(bool, link);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // A whole trash is built first, then the one part under test is removed and replaced; removing
    // Trash takes files and info with it.
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Trash/files")));
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Trash/info")));
    QVERIFY(QDir(data.filePath(part)).removeRecursively());
    QTemporaryDir elsewhere;
    // The link leads to an empty folder, so anything written through it would show up in
    // elsewhere.
    if (link)
        QVERIFY(QFile::link(elsewhere.path(), data.filePath(part)));
    else
        Fixtures::writeFile(data.path(), part, "not a folder\n");
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "mine\n");
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    // The working directory is moved to an empty folder, so anything written relative to it would
    // leave an entry there.
    QDir::setCurrent(working.path());

    QVERIFY(!Trash::isAvailable(folder.path()));
    QString failure;
    const bool moved = Trash::move(path, &failure);
    // Restored before any check, since a failing QVERIFY returns at once and would leave the
    // working directory changed for later tests.
    QDir::setCurrent(before);
    QVERIFY(!moved);
    QVERIFY(!failure.isEmpty());
    // The file is still in place with its contents.
    QCOMPARE(Fixtures::readFile(path), QByteArray("mine\n"));
    // Nothing reached the folder the link leads to, and nothing landed in the working folder.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    QVERIFY(QDir(working.path()).isEmpty());
}

void TestTrash::recordNamesThePathPercentEncoded()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir folder;
    // A newline, an equals sign and a percent sign: written raw, the newline would start a line of
    // its own in the record.
    const QString name = QStringLiteral("knob\nPath=x%.txt");
    const QString path = Fixtures::writeFile(folder.path(), name, "mine\n");

    QString failure;
    QVERIFY2(Trash::move(path, &failure), qPrintable(failure));
    const QByteArray record =
            Fixtures::readFile(data.filePath(QStringLiteral("Trash/info/") + name + ".trashinfo"));
    // Exactly three lines after trimming: the group header, Path and DeletionDate.
    const QList<QByteArray> lines = record.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QByteArray("[Trash Info]"));
    QVERIFY(lines.at(1).startsWith("Path="));
    // Decoding the value after "Path=" gives back the file's full path as file-system bytes.
    QCOMPARE(QByteArray::fromPercentEncoding(lines.at(1).mid(5)), QFile::encodeName(path));
    // Each of the three characters is escaped: newline as %0A, = as %3D and % as %25.
    QVERIFY(lines.at(1).contains("knob%0APath%3Dx%25.txt"));
    QVERIFY(lines.at(2).startsWith("DeletionDate="));
}

void TestTrash::takenNamesAreTriedAFewTimesOnly()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Trash/files")));
    const QString info = data.filePath(QStringLiteral("Trash/info"));
    QVERIFY(QDir().mkpath(info));
    // Records for knob.txt and knob.1.txt through knob.99.txt take 100 names, so every name the
    // move tries is already taken, though Trash/files is empty.
    Fixtures::writeFile(info, QStringLiteral("knob.txt.trashinfo"), "");
    for (int n = 1; n < 100; ++n)
        Fixtures::writeFile(info, QStringLiteral("knob.%1.txt.trashinfo").arg(n), "");
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "mine\n");

    QString failure;
    QVERIFY(!Trash::move(path, &failure));
    // The failure names how many names were tried.
    QVERIFY2(failure.contains(QStringLiteral("100")), qPrintable(failure));
    QCOMPARE(Fixtures::readFile(path), QByteArray("mine\n"));
    // Nothing was moved into Trash/files on the way to failing.
    QVERIFY(QDir(data.filePath(QStringLiteral("Trash/files"))).isEmpty());
}

void TestTrash::fileLeftInTheTrashIsNotReplaced()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Trash/info")));
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Trash/files")));
    // A file in Trash/files with no record still makes its name taken.
    Fixtures::writeFile(data.filePath(QStringLiteral("Trash/files")), QStringLiteral("knob.txt"),
                        "left without a record\n");
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "mine\n");

    QString failure;
    QVERIFY2(Trash::move(path, &failure), qPrintable(failure));
    QCOMPARE(Fixtures::readFile(data.filePath(QStringLiteral("Trash/files/knob.txt"))),
             QByteArray("left without a record\n"));
    // The next free name puts the number before the ending: knob.txt becomes knob.1.txt.
    QCOMPARE(Fixtures::readFile(data.filePath(QStringLiteral("Trash/files/knob.1.txt"))),
             QByteArray("mine\n"));
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Trash/info/knob.1.txt.trashinfo"))));
    // No record is written for the name that was already taken.
    QVERIFY(!QFileInfo::exists(data.filePath(QStringLiteral("Trash/info/knob.txt.trashinfo"))));
}

void TestTrash::trashOnAnotherFileSystemIsNotOffered()
{
    // Shared memory is a file system of its own on most Linux systems.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // QTemporaryDir fills in the XXXXXX, giving a folder under /dev/shm.
    QTemporaryDir other(QStringLiteral("/dev/shm/skinmark-XXXXXX"));
    // Skipped when /dev/shm cannot be used or is on the same device as the data home.
    if (!other.isValid()
        || QStorageInfo(other.path()).device() == QStorageInfo(data.path()).device())
        QSKIP("no second file system to try");
    const QString path = Fixtures::writeFile(other.path(), QStringLiteral("knob.txt"), "mine\n");

    QVERIFY(!Trash::isAvailable(other.path()));
    QString failure;
    QVERIFY(!Trash::move(path, &failure));
    // The refused file stays where it was, unchanged.
    QCOMPARE(Fixtures::readFile(path), QByteArray("mine\n"));
}

SKINMARK_CORE_TEST_MAIN(TestTrash)
#include "tst_trash.moc"
