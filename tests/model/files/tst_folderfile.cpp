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
};

void TestFolderFile::inspect_data()
{
    QTest::addColumn<QString>("linkTarget"); // empty: what make names stands there itself
    QTest::addColumn<QString>("make");       // "file", "folder", "fifo" or "" for nothing
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("writeTarget"); // relative to the pictures folder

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
    QTest::newRow("link that leaves the folder and comes back")
            << "../pictures/other.txt"
            << "" << int(FolderFile::Regular) << "other.txt";
    QTest::newRow("link to a file outside") << "../outside/sentinel.txt"
                                            << "" << int(FolderFile::LinksOutside) << "";
    QTest::newRow("link by absolute path outside") << "/etc/hostname"
                                                   << "" << int(FolderFile::LinksOutside) << "";
    QTest::newRow("link through a link outside") << "outward.txt"
                                                 << "" << int(FolderFile::LinksOutside) << "";
    QTest::newRow("link to a FIFO beside it") << "pipe"
                                              << "" << int(FolderFile::NotRegular) << "";
    QTest::newRow("link to a folder") << "texts"
                                      << "" << int(FolderFile::NotRegular) << "";
    QTest::newRow("broken link inside") << "gone.txt"
                                        << "" << int(FolderFile::BrokenLink) << "";
    QTest::newRow("broken link outside") << "../outside/gone.txt"
                                         << "" << int(FolderFile::LinksOutside) << "";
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
    if (!linkTarget.isEmpty())
        QVERIFY(QFile::link(linkTarget, path));
    else if (make == QLatin1String("file"))
        Fixtures::writeFile(pictures, QStringLiteral("knob.txt"), "Fixed Top: 4\n");
    else if (make == QLatin1String("folder"))
        QVERIFY(QDir(pictures).mkdir(QStringLiteral("knob.txt")));
    else if (make == QLatin1String("fifo"))
        QVERIFY(Fixtures::makeFifo(path));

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
    QVERIFY(!FolderFile::holds(path, "Fixed Top: 1\n\n"));
    QVERIFY(!FolderFile::holds(path, "Fixed Top: 2\n"));
    QVERIFY(!FolderFile::holds(folder.filePath(QStringLiteral("gone.txt")), QByteArray()));
#ifdef Q_OS_UNIX
    const QString fifo = folder.filePath(QStringLiteral("pipe.txt"));
    QVERIFY(Fixtures::makeFifo(fifo));
    QVERIFY(!FolderFile::holds(fifo, QByteArray()));
#endif
}

SKINMARK_CORE_TEST_MAIN(TestFolderFile)
#include "tst_folderfile.moc"
