/*
 * Checks that a TextFileSnapshot spots a change through the file's bytes when another writer
 * rewrites the file with the same number of bytes at another time. Each of two sizes is tested: a
 * small file and a large one. The rewritten content differs from the original in one byte, at the
 * middle of the file.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "textfilesnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// What a snapshot tells of a file that another program rewrote with as many bytes at another time:
// the bytes tell whether it changed.
class TestTextFileSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void rewrittenWithAsManyBytes_data();
    void rewrittenWithAsManyBytes();
};

void TestTextFileSnapshot::rewrittenWithAsManyBytes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("a text file of a few hundred bytes") << 300;
    QTest::newRow("a file larger than any text file") << 5000;
}

void TestTextFileSnapshot::rewrittenWithAsManyBytes()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray before(size, 'a');
    QByteArray after = before;
    // For a size of 300 the bytes differ only at index 150, and the size is the same.
    after[size / 2] = 'b';
    const QString path = Fixtures::writeFile(dir.path(), QStringLiteral("knob.txt"), before);
    QByteArray read;
    // Reads the file and also hands back the bytes it read. They must be the file's bytes exactly.
    const TextFileSnapshot snapshot = TextFileSnapshot::read(path, &read);
    QCOMPARE(read, before);
    QCOMPARE(snapshot.compare(QFileInfo(path), before), TextFileSnapshot::Same);
    QCOMPARE(snapshot.compare(QFileInfo(path), after), TextFileSnapshot::Different);

    // Rewritten at another time: the bytes tell.
    const auto rewrite = [&](const QByteArray &bytes) {
        Fixtures::writeFile(dir.path(), QStringLiteral("knob.txt"), bytes);
        QFile file(path);
        return file.open(QIODevice::ReadWrite)
                && file.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                    QFileDevice::FileModificationTime);
    };
    QVERIFY(rewrite(before));
    QVERIFY(!snapshot.changedOnDisk(path));
    QVERIFY(rewrite(after));
    QVERIFY(snapshot.changedOnDisk(path));
    // A snapshot made from bytes this program wrote is compared with a file holding other bytes of
    // the same length.
    QCOMPARE(TextFileSnapshot::written(after).compare(QFileInfo(path), before),
             TextFileSnapshot::Different);
}

SKINMARK_CORE_TEST_MAIN(TestTextFileSnapshot)

#include "tst_textfilesnapshot.moc"
