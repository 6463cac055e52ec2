#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "trash.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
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

private:
    QByteArray dataHome;
};

void TestTrash::init()
{
    // Test mode puts the data folder below the home folder; the desktop's is $XDG_DATA_HOME.
    QStandardPaths::setTestModeEnabled(false);
    dataHome = qgetenv("XDG_DATA_HOME");
}

void TestTrash::cleanup()
{
    qputenv("XDG_DATA_HOME", dataHome);
    QStandardPaths::setTestModeEnabled(true);
}

void TestTrash::movedFileIsInTheTrash()
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QTemporaryDir folder;
    const QString path = Fixtures::writeFile(folder.path(), QStringLiteral("knob.txt"), "mine\n");
    QVERIFY(Trash::isAvailable());

    QString failure;
    QVERIFY2(Trash::move(path, &failure), qPrintable(failure));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(Fixtures::readFile(data.filePath(QStringLiteral("Trash/files/knob.txt"))),
             QByteArray("mine\n"));
    QVERIFY(QFileInfo::exists(data.filePath(QStringLiteral("Trash/info/knob.txt.trashinfo"))));
}

void TestTrash::noTrashWithoutItsFolder()
{
    // Qt 5.15 would move the file under the working directory and call that the trash.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("missing")).toLocal8Bit());
    QVERIFY(!Trash::isAvailable());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QVERIFY(Trash::isAvailable());
}

SKINMARK_CORE_TEST_MAIN(TestTrash)
#include "tst_trash.moc"
