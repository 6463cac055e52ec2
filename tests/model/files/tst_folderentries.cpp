/*
 * Checks that FolderEntries::list reports every visible entry of a folder with its Type, and that
 * FolderEntries::listUnreadableNames reports only entries whose raw name does not survive a decode
 * and encode through QFile. Each test builds its entries in a QTemporaryDir, collects what the
 * callback receives and compares that with an expected set. The listed helper gathers results into
 * a QMap, so the order in which entries arrive does not affect that comparison.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "folderentries.h"

#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#    include <fcntl.h>
#    include <unistd.h>
#endif

// A folder's entries with the type each is listed with, links counted by what they lead to.
class TestFolderEntries : public QObject
{
    Q_OBJECT

private slots:
    void types();
    void missingFolderListsNothing();
#ifdef Q_OS_UNIX
    void unreadableNames();
#endif
};

namespace {

using Type = FolderEntries::Type;

// Collects each reported name with its type; if a name were reported twice, QMap::insert would
// keep only the last type.
QMap<QString, Type> listed(const QString &folder)
{
    QMap<QString, Type> entries;
    FolderEntries::list(folder,
                        [&entries](const QString &name, Type type) { entries.insert(name, type); });
    return entries;
}

} // namespace

void TestFolderEntries::types()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Fixtures::writeFile(dir.path(), QStringLiteral("knob.png"), "x");
    // The hidden file is written but left out of expected, so the whole-map comparison requires
    // list to skip it.
    Fixtures::writeFile(dir.path(), QStringLiteral(".hidden.png"), "x");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("knob.png")),
                        dir.filePath(QStringLiteral("to-file.png"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub")),
                        dir.filePath(QStringLiteral("to-sub"))));
    // gone.png is never created, so this link dangles and must come back as Other rather than as
    // either link type.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.png")),
                        dir.filePath(QStringLiteral("dangling.png"))));
    QMap<QString, Type> expected{ { QStringLiteral("knob.png"), Type::PlainFile },
                                  { QStringLiteral("sub"), Type::Folder },
                                  { QStringLiteral("to-file.png"), Type::LinkToFile },
                                  { QStringLiteral("to-sub"), Type::LinkToFolder },
                                  { QStringLiteral("dangling.png"), Type::Other } };
#ifdef Q_OS_UNIX
    // A FIFO is neither a plain file nor a folder, so it is Other despite its .png name.
    QVERIFY(Fixtures::makeFifo(dir.filePath(QStringLiteral("pipe.png"))));
    expected.insert(QStringLiteral("pipe.png"), Type::Other);
#endif

    QCOMPARE(listed(dir.path()), expected);
}

void TestFolderEntries::missingFolderListsNothing()
{
    QTemporaryDir dir;
    // The path lies inside the temporary folder but is never created, so list must report nothing
    // rather than fail.
    QVERIFY(listed(dir.filePath(QStringLiteral("gone"))).isEmpty());
}

#ifdef Q_OS_UNIX
// Only the names that no path made from their decoded form reaches.
void TestFolderEntries::unreadableNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Files are made from raw bytes with POSIX open so that their names reach the file system
    // without passing through QString.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QList<QByteArray> raw{ "\xFF.png", "caf\xC3\xA9.png", "plain.png" };
    for (const QByteArray &name : raw) {
        const int descriptor = ::open((folder + name).constData(), O_CREAT | O_WRONLY, 0600);
        QVERIFY(descriptor >= 0);
        ::close(descriptor);
    }
    // Unlinks the raw names on every way out of the test, including an early return from a failed
    // check.
    const auto cleanup = qScopeGuard([&] {
        for (const QByteArray &name : raw)
            ::unlink((folder + name).constData());
    });

    QStringList expected;
    for (const QByteArray &name : raw) {
        // A name is unreadable when encoding its decoded form does not give back the same bytes,
        // so the expected list follows whatever encoding QFile uses on the machine running the
        // test.
        if (QFile::encodeName(QFile::decodeName(name)) != name)
            expected.append(QFile::decodeName(name));
    }
    QStringList names;
    FolderEntries::listUnreadableNames(dir.path(), [&names](const QString &name, Type type) {
        // Every file here was created as a regular file, so each unreadable one must be reported
        // as PlainFile.
        QCOMPARE(type, Type::PlainFile);
        names.append(name);
    });
    QCOMPARE(names, expected);
    // list still reports unreadable names, so its count matches all three raw names.
    QCOMPARE(listed(dir.path()).size(), raw.size());
}
#endif

SKINMARK_CORE_TEST_MAIN(TestFolderEntries)
#include "tst_folderentries.moc"
