/*
 * Checks how OpenTarget::fromPath turns a path into a folder to open, a folder plus the name of a
 * PNG to select in it, or an error message. Before each test, init builds a fresh temporary tree:
 * a folder with two PNGs named in different case, a text file, a subfolder whose name ends in
 * .png, and a symbolic link to the folder. The table-driven test checks all four results of
 * fromPath against one row. The other two tests cover a relative path with "." and ".." in it, and
 * a FIFO named like an image.
 */
#include "support/fixtures.h"

#include "opentarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#    include <sys/stat.h>
#endif

// What a path handed in from outside opens: a folder, or a PNG's folder with the PNG selected.
class TestOpenTarget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fromPath_data();
    void fromPath();
    void relativePathBecomesAbsolute();
    void fifoNamedLikeAnImageIsRefused();

private:
    QScopedPointer<QTemporaryDir> temp;
};

void TestOpenTarget::init()
{
    // Replacing the pointer deletes the previous test's directory, so each test starts from the
    // same untouched tree.
    temp.reset(new QTemporaryDir);
    // mkpath creates both "pictures" and the folder "inner.png" inside it, so the folder exists
    // before the PNGs are written into it.
    QDir(temp->path()).mkpath(QStringLiteral("pictures/inner.png"));
    Fixtures::writePng(temp->filePath(QStringLiteral("pictures")), QStringLiteral("knob.png"), 4,
                       4);
    Fixtures::writePng(temp->filePath(QStringLiteral("pictures")), QStringLiteral("LOUD.PNG"), 4,
                       4);
    Fixtures::writeFile(temp->filePath(QStringLiteral("pictures")), QStringLiteral("knob.txt"),
                        "x");
    // "link" is a symbolic link to pictures; the rows that use it show that fromPath keeps the
    // link's own path rather than resolving it.
    QFile::link(temp->filePath(QStringLiteral("pictures")), temp->filePath(QStringLiteral("link")));
}

void TestOpenTarget::fromPath_data()
{
    // Paths are relative to the test's folder; the expected folder too.
    QTest::addColumn<QString>("path");
    // An empty folder or imageName means that result must be empty, and an empty error means the
    // path must be accepted.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("error");

    QTest::newRow("folder") << "pictures"
                            << "pictures" << QString() << QString();
    QTest::newRow("folder with a trailing slash") << "pictures/"
                                                  << "pictures" << QString() << QString();
    // Although its name ends in .png, this is a directory, so it opens as a folder itself and not
    // as an image inside its parent.
    QTest::newRow("folder named like an image") << "pictures/inner.png"
                                                << "pictures/inner.png" << QString() << QString();
    QTest::newRow("PNG image") << "pictures/knob.png"
                               << "pictures"
                               << "knob.png" << QString();
    QTest::newRow("PNG in capitals") << "pictures/LOUD.PNG"
                                     << "pictures"
                                     << "LOUD.PNG" << QString();
    QTest::newRow("link to a folder keeps its own path") << "link"
                                                         << "link" << QString() << QString();
    QTest::newRow("image through a linked folder") << "link/knob.png"
                                                   << "link"
                                                   << "knob.png" << QString();
    // The test prefixes the temporary folder to this text and converts it to native separators
    // before comparing, so only the relative part appears here.
    QTest::newRow("text file") << "pictures/knob.txt" << QString() << QString()
                               << "pictures/knob.txt: not a folder or a PNG image";
    QTest::newRow("missing folder")
            << "gone" << QString() << QString() << "gone: no such folder or file";
}

void TestOpenTarget::fromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, imageName);
    QFETCH(QString, error);

    const OpenTarget target = OpenTarget::fromPath(temp->filePath(path));
    QCOMPARE(target.isValid(), error.isEmpty());
    // Expected folders are absolute paths under the temporary folder; rows that expect an error
    // expect an empty folder.
    QCOMPARE(target.folder(), folder.isEmpty() ? QString() : temp->filePath(folder));
    QCOMPARE(target.imageName(), imageName);
    QCOMPARE(target.error(),
             error.isEmpty() ? QString()
                             : QDir::toNativeSeparators(temp->path() + QLatin1Char('/') + error));
}

void TestOpenTarget::relativePathBecomesAbsolute()
{
    // The current directory is process-wide, so it is put back before the checks, because a
    // failing QVERIFY returns at once and would leave it changed.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temp->path()));
    const OpenTarget target =
            OpenTarget::fromPath(QStringLiteral("./pictures/../pictures/knob.png"));
    QDir::setCurrent(before);
    QVERIFY(target.isValid());
    // The expected folder is built from the canonical temporary path, with
    // "./pictures/../pictures" reduced to "/pictures".
    QCOMPARE(target.folder(), QDir(temp->path()).canonicalPath() + QStringLiteral("/pictures"));
    QCOMPARE(target.imageName(), QStringLiteral("knob.png"));
}

void TestOpenTarget::fifoNamedLikeAnImageIsRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs are a Unix matter");
#else
    // The FIFO exists and its name ends in .png, but it is not a regular file, so fromPath must
    // refuse it.
    const QString fifo = temp->filePath(QStringLiteral("pictures/pipe.png"));
    // mkfifo returns 0 on success; mode 0600 gives read and write to the owner only.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const OpenTarget target = OpenTarget::fromPath(fifo);
    QVERIFY(!target.isValid());
    QVERIFY(target.error().endsWith(QStringLiteral("not a folder or a PNG image")));
#endif
}

QTEST_GUILESS_MAIN(TestOpenTarget)
#include "tst_opentarget.moc"
