#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "folderidentity.h"

#include <QSet>
#include <QTemporaryDir>

// Which folder a path leads to: as loading looks at it, and as a walk enters it.
class TestFolderIdentity : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void identity_data();
    void identity();
    void enteringRefuses_data();
    void enteringRefuses();

private:
    QString path(const QString &name) const { return m_sandbox->filePath(name); }

    QScopedPointer<QTemporaryDir> m_sandbox;
};

void TestFolderIdentity::init()
{
    // Two folders, a link to the first, and a file.
    m_sandbox.reset(new QTemporaryDir);
    QVERIFY(m_sandbox->isValid());
    QDir sandbox(m_sandbox->path());
    QVERIFY(sandbox.mkdir(QStringLiteral("pictures")) && sandbox.mkdir(QStringLiteral("other")));
    QVERIFY(QFile::link(path(QStringLiteral("pictures")), path(QStringLiteral("link"))));
    Fixtures::writeFile(m_sandbox->path(), QStringLiteral("file.txt"), "Fixed Top: 1\n");
}

void TestFolderIdentity::cleanup()
{
    m_sandbox.reset();
}

void TestFolderIdentity::identity_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("one path") << "pictures"
                              << "pictures" << true;
    QTest::newRow("by a link") << "pictures"
                               << "link" << true;
    QTest::newRow("by another spelling") << "pictures"
                                         << "other/../pictures/." << true;
    QTest::newRow("two folders") << "pictures"
                                 << "other" << false;
}

void TestFolderIdentity::identity()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

#ifdef Q_OS_UNIX
    const FolderIdentity loaded = FolderIdentity::of(path(first));
    QVERIFY(loaded.isKnown());
    QCOMPARE(loaded.sameAs(FolderIdentity::of(path(second))), same);
#endif
    QString reason;
    const FolderIdentity a = FolderIdentity::entering(path(first), &reason);
    const FolderIdentity b = FolderIdentity::entering(path(second), &reason);
    QVERIFY(reason.isEmpty());
    QVERIFY(a.isKnown() && b.isKnown());
    QCOMPARE(a == b, same);
    QCOMPARE(a.sameAs(b), same);
    // A walk that meets one folder by two paths keeps it once.
    QCOMPARE(QSet<FolderIdentity>({ a, b }).size(), same ? 1 : 2);
}

void TestFolderIdentity::enteringRefuses_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("nothing there") << "gone";
    QTest::newRow("a file") << "file.txt";
#ifdef Q_OS_UNIX
    // Opening a FIFO as a folder must not wait for a writer.
    QTest::newRow("a FIFO") << "pipe";
#endif
}

void TestFolderIdentity::enteringRefuses()
{
    QFETCH(QString, name);

#ifdef Q_OS_UNIX
    QVERIFY(Fixtures::makeFifo(path(QStringLiteral("pipe"))));
#endif
    QString reason;
    const FolderIdentity refused = FolderIdentity::entering(path(name), &reason);
    QVERIFY(!refused.isKnown());
    QVERIFY(!reason.isEmpty());
    QVERIFY(!FolderIdentity::of(path(name)).isKnown());
    // Nothing tells an unknown folder from the loaded one, so nothing is refused for it.
    QVERIFY(refused.sameAs(FolderIdentity::entering(path(QStringLiteral("pictures")), &reason)));
}

SKINMARK_CORE_TEST_MAIN(TestFolderIdentity)
#include "tst_folderidentity.moc"
